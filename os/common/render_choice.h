// The start-up rendering choice, from what the program can see of the machine and the
// package's WebGL setting: WebKit's DMA-BUF renderer, WebKitSettings' hardware-
// acceleration policy and whether pages are offered WebGL (docs/RENDERING.md has the
// candidates measured and their figures).
// Plain C++; the GTK layer gathers the facts and applies the plan. A variable the user
// set always wins: the plan never touches it.
#pragma once

#include <string>
#include <vector>

#include "os/application.h"

namespace os {

enum class Acceleration { Default, Always, Never };

struct RenderFacts {
  bool hasRenderNode = false;      // a GPU render node (/dev/dri/renderD*) is there
  bool nvidiaProprietary = false;  // the NVIDIA proprietary driver is loaded
  bool softwareGlForced = false;   // LIBGL_ALWAYS_SOFTWARE asks Mesa for its software renderer
  // WebKit variables the user set (kDisableDmabufVariable), left as they are.
  std::vector<std::string> userSet;
  // GAMECLIENT_HARDWARE_ACCELERATION as given (empty: not set).
  std::string userAcceleration;
  // GAMECLIENT_WEBGL as given (empty: not set).
  std::string userWebgl;
  // The package's WebGL setting.
  WebglChoice packageWebgl = WebglChoice::Auto;
};

// The WebKit variable the plan may set.
inline constexpr const char* kDisableDmabufVariable = "WEBKIT_DISABLE_DMABUF_RENDERER";
// The client's own variable for the settings' policy: always, never or default.
inline constexpr const char* kAccelerationVariable = "GAMECLIENT_HARDWARE_ACCELERATION";
// The client's own variable for WebGL in its views: on or off.
inline constexpr const char* kWebglVariable = "GAMECLIENT_WEBGL";

// Why pages get no WebGL.
enum class WebglOff { No, Player, Package, SoftwareGl };

struct RenderPlan {
  std::vector<std::pair<std::string, std::string>> variables;  // to set, in order
  Acceleration acceleration = Acceleration::Default;
  std::string reason;  // what was detected; empty when nothing is changed
  WebglOff webglOff = WebglOff::No;  // who withheld WebGL, for the notice a 3D page gets
  // Pages may create WebGL contexts.
  bool webgl() const { return webglOff == WebglOff::No; }
};

// The notice a page gets when it asked for WebGL, got none and drew nothing else:
// Chinese, then English, one paragraph a line.
std::vector<std::string> WebglNotice(WebglOff why);

// True when GL would run on the CPU: no render node, or Mesa told to use software.
bool IsSoftwareGl(const RenderFacts& facts);

RenderPlan ChooseRenderPlan(const RenderFacts& facts);

// The user's acceleration value: "always", "never", anything else (or nothing) default.
Acceleration ParseAcceleration(const std::string& value);

// The user's WebGL value: "off", "0", "no" or "false" turn WebGL off; anything else
// turns it on.
bool ParseWebgl(const std::string& value);

}  // namespace os
