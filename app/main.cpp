// The gameclient program: reads its options, chooses the rendering for the machine,
// starts the toolkit, runs the application object and ends the toolkit.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/launcher_app.h"
#include "app/rendering_startup.h"
#include "os/application.h"
#include "os/rendering.h"

int main(int argc, char** argv) {
  // A fixed threshold: blocks of 128 KiB and more are mapped on their own and go back to
  // the system when freed. glibc would otherwise raise it after the first such block is
  // freed, and later large buffers of the start-up would stay in the heap, resident for
  // the hours the window is open.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  if (const auto status = HandleOptions(argc, argv)) return *status;
  const os::RenderingFacts rendering = os::ReadRenderingFacts();
  if (!os::InitToolkit(argc, argv, ChooseMachineRendering(rendering))) {
    // The windows need X11: on Wayland the client runs through XWayland.
    std::fprintf(stderr, "gameclient: cannot open an X display (DISPLAY is %s); the client needs X11 or XWayland\n",
                 std::getenv("DISPLAY") ? "set but unusable" : "not set");
    return 1;
  }
  LauncherApp& app = theApp();
  app.SetRenderingFacts(rendering);
  app.InitInstance(argc, argv);
  const int status = app.ExitInstance();
  // After the pages have left, while the toolkit still runs: the application object
  // itself goes only at the process's exit.
  os::EndToolkit();
  return status;
}
