// GTK layer: starting the running program again (posix_spawn of its own executable).
#include <spawn.h>

#include <string>

#include "os/application.h"

extern char** environ;

namespace os {

bool StartOwnExecutable() {
  const std::string path = GetExecutablePath();
  if (path.empty()) return false;
  std::string name = path;
  char* argv[] = {name.data(), nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace os
