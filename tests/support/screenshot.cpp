// Screenshots through ImageMagick's import, decoded by the windowing layer's PNG reader.
#include "e2e/screenshot.h"

#include <thread>

#include "e2e/child_process.h"

namespace e2e {

std::unique_ptr<os::Picture> TakeScreenshot(std::chrono::milliseconds timeout) {
  // The name png:- makes import write the picture to its standard output, which RunCommand
  // collects.
  const CommandResult shot = RunCommand({"import", "-silent", "-window", "root", "png:-"}, timeout);
  if (!shot.Ok() || shot.output.empty()) return nullptr;
  return os::Picture::DecodePng(shot.output.data(), shot.output.size());
}

// At least one screenshot is taken, even with a zero timeout. Each has TakeScreenshot's own ten
// seconds, so a slow one can end after the deadline. A failed screenshot leaves *last null.
bool WaitForScreen(const std::function<bool(const os::Picture&)>& check, std::chrono::milliseconds timeout,
                   std::unique_ptr<os::Picture>* last) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    auto shot = TakeScreenshot();
    const bool ok = shot && check(*shot);
    if (last) *last = std::move(shot);
    if (ok) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace e2e
