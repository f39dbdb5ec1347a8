// The caption made from the executable's name, shared by both layer implementations.
#include "os/application.h"

namespace os {

std::string CaptionFromPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

std::string GetExecutableCaption() { return CaptionFromPath(GetExecutablePath()); }

}  // namespace os
