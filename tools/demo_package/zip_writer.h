// Writes the demo package with minizip's zip.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Items are (name, bytes); false when the archive cannot be written.
bool WriteZipFile(const std::string& path, const std::vector<std::pair<std::string, std::string>>& items);
