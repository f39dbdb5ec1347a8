// How WebKit renders: what the machine shows of its graphics, and the rendering set-up
// the program hands the layer (the process's variables, the web views' settings). Which
// set-up suits the machine is the program's choice.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace os {

// The variables ReadRenderingFacts reports as the user set them.
inline constexpr const char* kDisableDmabufVariable = "WEBKIT_DISABLE_DMABUF_RENDERER";
inline constexpr const char* kAccelerationVariable = "GAMECLIENT_HARDWARE_ACCELERATION";
inline constexpr const char* kWebglVariable = "GAMECLIENT_WEBGL";
inline constexpr const char* kSoftwareGlVariable = "LIBGL_ALWAYS_SOFTWARE";

struct RenderingFacts {
  bool hasRenderNode = false;      // a GPU render node (/dev/dri/renderD*) is there
  bool nvidiaProprietary = false;  // the NVIDIA proprietary module is loaded
  // The variables above, each as the user set it (none: not set).
  std::optional<std::string> disableDmabuf;
  std::optional<std::string> acceleration;
  std::optional<std::string> webgl;
  std::optional<std::string> softwareGl;
};

// Reads the facts from the machine and the process's environment.
RenderingFacts ReadRenderingFacts();

// NAME=VALUE pairs, in order.
using EnvironmentVariables = std::vector<std::pair<std::string, std::string>>;

// The web views' hardware-acceleration policy (Default: WebKit's own).
enum class Acceleration { Default, Always, Never };

struct ViewRendering {
  Acceleration acceleration = Acceleration::Default;
  bool webgl = true;  // pages may create WebGL contexts
};

// What the web views made from now on get; called before the first browser (a view
// made earlier has the defaults).
void UseViewRendering(const ViewRendering& rendering);

}  // namespace os
