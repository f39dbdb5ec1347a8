// Screenshots of the whole X screen as pictures, for checking what a player would see.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "os/picture.h"

namespace e2e {

// The root window as the screen shows it (ImageMagick's import), or none.
std::unique_ptr<os::Picture> TakeScreenshot(std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Takes screenshots until one satisfies the check or the deadline passes; true if one
// did. The last screenshot taken is left in *last when given (to report a failure).
bool WaitForScreen(const std::function<bool(const os::Picture&)>& check, std::chrono::milliseconds timeout,
                   std::unique_ptr<os::Picture>* last = nullptr);

}  // namespace e2e
