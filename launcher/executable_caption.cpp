/*
 * Derives a caption from a path by text alone.
 */
#include "launcher/executable_caption.h"

namespace launcher {

std::string CaptionFromPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Searched after the directory is gone: "/opt/v1.2/client" gives "client".
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace launcher
