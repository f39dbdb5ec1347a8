// The gameclient program: starts the toolkit and runs the application object.
#include <cstdio>

#include "app/launcher_app.h"
#include "os/application.h"

int main(int argc, char** argv) {
  if (!os::InitToolkit(argc, argv)) {
    std::fprintf(stderr, "gameclient: cannot open the display\n");
    return 1;
  }
  LauncherApp& app = theApp();
  app.InitInstance(argc, argv);
  return app.ExitInstance();
}
