// The caption of the launcher's questions: the running executable's file name without
// its directory and without its last extension ("/opt/game/client.bin" -> "client").
#pragma once

#include <string>

namespace launcher {

std::string CaptionFromPath(const std::string& path);

}  // namespace launcher
