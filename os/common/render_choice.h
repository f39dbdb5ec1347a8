// The start-up rendering choice, from what the program can see of the machine: WebKit's
// DMA-BUF renderer and WebKitSettings' hardware-acceleration policy (docs/RENDERING.md
// has the candidates measured and their figures). Plain C++; the GTK layer gathers the facts and applies the plan. A variable
// the user set always wins: the plan never touches it.
#pragma once

#include <string>
#include <vector>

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
};

// The WebKit variable the plan may set.
inline constexpr const char* kDisableDmabufVariable = "WEBKIT_DISABLE_DMABUF_RENDERER";
// The client's own variable for the settings' policy: always, never or default.
inline constexpr const char* kAccelerationVariable = "GAMECLIENT_HARDWARE_ACCELERATION";

struct RenderPlan {
  std::vector<std::pair<std::string, std::string>> variables;  // to set, in order
  Acceleration acceleration = Acceleration::Default;
  std::string reason;  // what was detected; empty when nothing is changed
};

// True when GL would run on the CPU: no render node, or Mesa told to use software.
bool IsSoftwareGl(const RenderFacts& facts);

RenderPlan ChooseRenderPlan(const RenderFacts& facts);

// The user's acceleration value: "always", "never", anything else (or nothing) default.
Acceleration ParseAcceleration(const std::string& value);

}  // namespace os
