/*
 * Answers the options that end the run by themselves. The first argument alone is examined, and
 * the result is the exit status main returns: 0 when the request was served, 1 when the toggle
 * could not be sent, 2 for an unknown option. An empty result lets main go on to start the
 * toolkit.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "browser/render_choice.h"
#include "browser/render_report.h"
#include "os/rendering.h"
#include "os/toggle_command.h"

namespace {

constexpr const char* kUsage =
    "Usage: gameclient [START-URL]\n"
    "       gameclient --toggle | --help | --version | --rendering\n"
    "\n"
    "Starts the game client on the configuration package config.zip of the current\n"
    "directory (the desktop entry starts it in the folder where the package is\n"
    "installed, PREFIX/share/gameclient). START-URL, when given, is the page the\n"
    "launcher opens instead of the package's own. --toggle hides or shows the running\n"
    "client's game window as Alt+D does (bind it to a desktop shortcut where Alt+D\n"
    "does not reach the client, as on Wayland). --rendering prints the rendering\n"
    "choice start-up makes on this machine for a package that leaves WebGL to it\n"
    "(docs/RENDERING.md).\n"
    "\n"
    "Environment:\n"
    "  DISPLAY                         the X server; on Wayland, XWayland's\n"
    "  XDG_DATA_HOME, XDG_CACHE_HOME   where cookies and local storage, and the web\n"
    "                                  cache, are kept (in a gameclient folder)\n"
    "  GAMECLIENT_WEB_DEVELOPER=1      web developer tools; page console on stderr\n"
    "  WEBKIT_DISABLE_DMABUF_RENDERER  kept as set; otherwise chosen at start-up\n"
    "  GAMECLIENT_HARDWARE_ACCELERATION=always|never|default\n"
    "                                  the web views' hardware-acceleration policy\n"
    "  GAMECLIENT_WEBGL=on|off         pages get WebGL or not, whatever the package\n"
    "                                  says (without it, 2D engines draw on canvas)\n";

}  // namespace

std::optional<int> HandleOptions(int argc, char** argv) {
  // A bare "--" passes this prefix test and ends as an unknown option with status 2, while "-x" or
  // a URL yields no status and the run continues.
  if (argc < 2 || !argv[1] || std::strncmp(argv[1], "--", 2) != 0) return std::nullopt;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "--rendering") == 0) {
    // Auto stands for a package that leaves WebGL open, since no package has been read here. The
    // facts are read separately because main reads its own only after this function lets the run
    // go on.
    std::fputs(DescribeRenderPlan(ChooseRenderPlan(os::ReadRenderingFacts(), WebglChoice::Auto)).c_str(), stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "--toggle") == 0) {
    std::string error;
    if (os::SendToggle(error)) return 0;
    std::fprintf(stderr, "gameclient: cannot toggle the game window: %s\n", error.c_str());
    return 1;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("gameclient %s\n", LC_VERSION);
    return 0;
  }
  // The usage goes to stderr here and to stdout for --help, so redirected output holds it only
  // when it was asked for.
  std::fprintf(stderr, "gameclient: unknown option %s\n%s", argv[1], kUsage);
  return 2;
}
