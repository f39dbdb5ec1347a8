#include "platform/fetch_tool_path.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

bool IsExecutableFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FetchToolPath() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path bin = exe.parent_path();
  for (const std::filesystem::path& candidate :
       {bin / LC_FETCH_TOOL_NAME, bin / ".." / LC_FETCH_TOOL_INSTALL_DIR / LC_FETCH_TOOL_NAME}) {
    if (IsExecutableFile(candidate)) return candidate.lexically_normal().string();
  }
  // Test programs and the client run from the build tree use the tree's helper; an
  // installed or moved tree never reaches into a build tree.
  const std::filesystem::path build = LC_BUILD_DIR;
  const bool inBuildTree = std::mismatch(build.begin(), build.end(), exe.begin(), exe.end()).first == build.end();
  if (inBuildTree && IsExecutableFile(LC_FETCH_TOOL_BUILD_PATH)) return LC_FETCH_TOOL_BUILD_PATH;
  return {};
}
