// GTK layer: what the machine shows of its graphics, read once at start-up.
#include <glib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "os/rendering.h"

namespace os {
namespace {

// Collects the graphics facts from device nodes, the loaded kernel modules and the environment
// into one value, and keeps no state between calls.
bool HasRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

// Unset gives nullopt while an empty value gives an empty string, so callers can tell the two
// apart.
std::optional<std::string> UserValue(const char* name) {
  const char* value = g_getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

RenderingFacts ReadRenderingFacts() {
  RenderingFacts facts;
  facts.hasRenderNode = HasRenderNode();
  std::error_code error;
  // The error code makes a failed lookup read as false instead of throwing.
  facts.nvidiaProprietary = std::filesystem::exists("/sys/module/nvidia", error);
  facts.disableDmabuf = UserValue(kDisableDmabufVariable);
  facts.acceleration = UserValue(kAccelerationVariable);
  facts.webgl = UserValue(kWebglVariable);
  facts.softwareGl = UserValue(kSoftwareGlVariable);
  return facts;
}

}  // namespace os
