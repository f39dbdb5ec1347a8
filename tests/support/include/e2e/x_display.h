// The X display of end-to-end tests, driven as a user would through xdotool (XTEST
// events): pointer moves, presses and releases, and waiting for windows. Every call has
// a deadline.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "os/types.h"

namespace e2e {

using namespace std::chrono_literals;

// Whether a display answers and the tools the tests use are there; the reason when not,
// for GTEST_SKIP.
bool HasDisplay(std::string* reason = nullptr);

// Runs xdotool with these arguments; false when it fails or misses the deadline.
bool Xdotool(const std::vector<std::string>& args, std::string* output = nullptr,
             std::chrono::milliseconds timeout = 10s);

bool MovePointer(os::Point screen);
bool PressButton(int button = 1);    // down, held
bool ReleaseButton(int button = 1);  // up
// count clicks (press and release) in quick succession: 2 is a double click.
bool Click(int button = 1, int count = 1);

// Waits until a visible window whose title matches the regular expression is mapped;
// its X window id.
std::optional<std::string> WaitForWindow(const std::string& titleRegex, std::chrono::milliseconds timeout);
// A window's position and size on the screen.
std::optional<os::Rect> WindowGeometry(const std::string& windowId);

}  // namespace e2e
