// xdotool and xdpyinfo run as child processes with deadlines.
#include "e2e/x_display.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "e2e/child_process.h"

namespace e2e {

// The variable is checked first, then the display, then the tool, so the reason names the first
// thing that is wrong. xdpyinfo succeeds only if it can connect to the display.
bool HasDisplay(std::string* reason) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    if (reason) *reason = "no DISPLAY set (run under scripts/with-display.sh)";
    return false;
  }
  if (!RunCommand({"xdpyinfo"}, 10s).Ok()) {
    if (reason) *reason = std::string("display ") + display + " does not answer (xdpyinfo failed)";
    return false;
  }
  if (!RunCommand({"xdotool", "version"}, 10s).Ok()) {
    if (reason) *reason = "xdotool is not installed";
    return false;
  }
  return true;
}

bool Xdotool(const std::vector<std::string>& args, std::string* output, std::chrono::milliseconds timeout) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  CommandResult result = RunCommand(argv, timeout);
  // The output is handed over even when the command failed; the return value alone tells success.
  if (output) *output = std::move(result.output);
  return result.Ok();
}

bool MovePointer(os::Point screen) {
  return Xdotool({"mousemove", std::to_string(screen.x), std::to_string(screen.y)});
}

bool PressButton(int button) { return Xdotool({"mousedown", std::to_string(button)}); }
bool ReleaseButton(int button) { return Xdotool({"mouseup", std::to_string(button)}); }

bool Click(int button, int count) {
  // The delay is in milliseconds: with a count of 2 the clicks come 60 ms apart, which has to stay
  // within the double-click time.
  return Xdotool({"click", "--repeat", std::to_string(count), "--delay", "60", std::to_string(button)});
}

// xdotool prints one window id per line; when several windows match, the first one listed is
// returned.
std::optional<std::string> WaitForWindow(const std::string& titleRegex, std::chrono::milliseconds timeout) {
  std::string output;
  // --sync waits for a match; the deadline kills xdotool when none comes.
  if (!Xdotool({"search", "--sync", "--onlyvisible", "--name", titleRegex}, &output, timeout)) return std::nullopt;
  std::istringstream lines(output);
  std::string id;
  if (!std::getline(lines, id) || id.empty()) return std::nullopt;
  return id;
}

std::optional<os::Rect> WindowGeometry(const std::string& windowId) {
  std::string output;
  if (!Xdotool({"getwindowgeometry", "--shell", windowId}, &output)) return std::nullopt;
  // With --shell the answer is lines such as X=10 and WIDTH=640. They are collected by name, so
  // their order does not matter, and lines without an equals sign are skipped.
  std::map<std::string, int> values;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
  }
  // Presence is tested, not the value, because X=0 is a valid position at the screen's left edge.
  if (!values.count("X") || !values.count("WIDTH")) return std::nullopt;
  return os::Rect::FromXYWH(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
}

}  // namespace e2e
