// The process-wide side of the windowing layer: starting the toolkit, the desktop's
// geometry, nested loops for modal windows, and the running executable.
#pragma once

#include <functional>
#include <string>

#include "os/rendering.h"
#include "os/types.h"

namespace os {

// Starts the toolkit (GTK on its X11 backend). False when no display can be opened.
// First sets `rendering`'s variables (a variable the user set keeps its value): GTK's
// threads and WebKit's processes read them, so nothing may start before.
bool InitToolkit(int& argc, char**& argv, const EnvironmentVariables& rendering = {});
// Ends what the layer keeps for the run (web contexts, a prepared browser, signal
// handlers, ...), in a fixed order, while the toolkit can still take it back: call it
// once the windows have closed and their pages have left. A window still alive then may
// only be destroyed. InitToolkit may start the layer again afterwards.
void EndToolkit();

// The desktop work area (screen minus panels) and the whole screen, in screen pixels.
Rect GetWorkArea();
Size GetScreenSize();

// Runs a nested main loop until QuitNestedLoop is called with the same depth returned
// by the loop's start; modal windows are built on this.
class NestedLoop {
 public:
  NestedLoop();
  ~NestedLoop();
  NestedLoop(const NestedLoop&) = delete;
  NestedLoop& operator=(const NestedLoop&) = delete;
  void Run();   // returns once Quit has been called (at once if it already was)
  void Quit();
  bool IsRunning() const { return m_running && !m_quit; }  // false once asked to quit

 private:
  [[maybe_unused]] void* m_loop;  // GMainLoop* in the real layer; the offscreen one has none
  bool m_running = false;
  bool m_quit = false;
};

// Handles pending events without blocking (the offscreen layer has none).
void ProcessPendingEvents();

// The running executable's path (/proc/self/exe).
std::string GetExecutablePath();
// The caption of the client's own questions: the running executable's file name without
// its directory and its last extension (CaptionFromPath of GetExecutablePath).
std::string GetExecutableCaption();
// "/opt/game/client.bin" -> "client".
std::string CaptionFromPath(const std::string& path);

// Starts the running executable again as a new process: no argument, the same
// environment and current directory, no shell. False when it could not be started.
bool StartOwnExecutable();

// Whether a key is down now (GetKeyState): only vk::Control, vk::Shift and vk::Menu.
bool IsKeyDown(int vkCode);

// Calls `handler` on the GUI thread when the process is asked to end (SIGTERM, SIGINT,
// SIGHUP), so the running windows can close and the run ends as after a normal close.
void OnTerminateRequest(std::function<void()> handler);

}  // namespace os
