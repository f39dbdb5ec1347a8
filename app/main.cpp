// The gameclient program: reads its options, starts the toolkit and runs the
// application object.
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/launcher_app.h"
#include "os/application.h"

int main(int argc, char** argv) {
  if (const auto status = HandleOptions(argc, argv)) return *status;
  if (!os::InitToolkit(argc, argv)) {
    // The windows need X11: on Wayland the client runs through XWayland.
    std::fprintf(stderr, "gameclient: cannot open an X display (DISPLAY is %s); the client needs X11 or XWayland\n",
                 std::getenv("DISPLAY") ? "set but unusable" : "not set");
    return 1;
  }
  LauncherApp& app = theApp();
  app.InitInstance(argc, argv);
  return app.ExitInstance();
}
