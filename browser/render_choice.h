// The start-up rendering choice, from what the layer reads of the machine and the
// package's WebGL setting: WebKit's DMA-BUF renderer, the views' hardware-acceleration
// policy and whether pages are offered WebGL (docs/RENDERING.md has the candidates
// measured and their figures). A variable the user set always wins: the plan never
// touches it.
#pragma once

#include <string>
#include <vector>

#include "config/webgl_choice.h"
#include "os/rendering.h"

// Why pages get no WebGL.
enum class WebglOff { No, Player, Package, SoftwareGl };

struct RenderPlan {
  os::EnvironmentVariables variables;  // to set before the toolkit starts
  os::Acceleration acceleration = os::Acceleration::Default;
  std::string reason;                // what was detected; empty when nothing is changed
  WebglOff webglOff = WebglOff::No;  // who withheld WebGL, for the notice a 3D page gets
  // Pages may create WebGL contexts.
  bool webgl() const { return webglOff == WebglOff::No; }
  // What the web views get.
  os::ViewRendering views() const { return {acceleration, webgl()}; }
};

// The notice a page gets when it asked for WebGL, got none and drew nothing else:
// Chinese, then English, one paragraph a line.
std::vector<std::string> WebglNotice(WebglOff why);

// True when GL would run on the CPU: no render node, or Mesa told to use software.
bool IsSoftwareGl(const os::RenderingFacts& facts);

// The variables and the acceleration policy depend on the machine alone; WebGL also on
// the package's setting.
RenderPlan ChooseRenderPlan(const os::RenderingFacts& facts, WebglChoice package);

// The user's acceleration value: "always", "never", anything else default.
os::Acceleration ParseAcceleration(const std::string& value);

// The user's WebGL value: "off", "0", "no" or "false" turn WebGL off; anything else
// turns it on.
bool ParseWebgl(const std::string& value);
