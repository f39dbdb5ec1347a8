// Offscreen layer: the process-wide services (work area, nested loops, key state,
// executable path, message boxes) over the simulated desktop.
#include "desktop.h"

#include <unistd.h>

#include <climits>
#include <optional>

#include "os/application.h"
#include "os/message_box.h"

namespace os {

namespace {
// Records kept outside Desktop, which Reset must restore one by one; a new one here needs its line
// there.
int g_startedInstances = 0;
bool g_startInstanceResult = true;
EnvironmentVariables g_toolkitVariables;
std::optional<ViewRendering> g_viewRendering;
}  // namespace

namespace offscreen {

// Built on first use, so it is ready even for code that runs during static initialisation.
Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

// Forgets windows without destroying them: the pointers are just cleared. Running loops and open
// message boxes are not touched, since each takes itself off its list when it returns.
void Reset() {
  Desktop& d = TheDesktop();
  // The work area is 40 pixels shorter than the 900-pixel screen, so tests can tell the two apart.
  d.workArea = {0, 0, 1600, 860};
  d.screen = {1600, 900};
  d.messageBoxes.clear();
  d.messageBoxAnswer = IDOK;
  d.messageBoxHook = nullptr;
  d.nestedLoopHook = nullptr;
  d.keysDown.clear();
  // Outside the screen, so the pointer starts over no window.
  d.cursor = {-1, -1};
  d.hovered = nullptr;
  d.capture = nullptr;
  d.pressed = nullptr;
  d.focus = nullptr;
  d.leftDown = false;
  d.openedUris.clear();
  d.otherPrograms.clear();
  g_startedInstances = 0;
  g_startInstanceResult = true;
  g_toolkitVariables.clear();
  g_viewRendering.reset();
}

void SetWorkArea(const Rect& area) { TheDesktop().workArea = area; }
void SetScreenSize(Size size) { TheDesktop().screen = size; }
const std::vector<ShownMessageBox>& MessageBoxes() { return TheDesktop().messageBoxes; }
void ClearMessageBoxes() { TheDesktop().messageBoxes.clear(); }
void SetMessageBoxAnswer(int answer) { TheDesktop().messageBoxAnswer = answer; }
void OnMessageBox(std::function<void(const ShownMessageBox&)> hook) { TheDesktop().messageBoxHook = std::move(hook); }
void CoverWithOtherProgram(const Rect& screenRect) { TheDesktop().otherPrograms.push_back(screenRect); }
void RemoveOtherPrograms() { TheDesktop().otherPrograms.clear(); }
// The hook serves one loop only: Run takes it out, and a later loop needs it set again.
void OnNestedLoop(std::function<void()> hook) { TheDesktop().nestedLoopHook = std::move(hook); }

// Looks at the innermost loop only, and is false when none runs.
bool NestedLoopAskedToQuit() {
  const auto& loops = TheDesktop().runningLoops;
  return !loops.empty() && !loops.back()->IsRunning();
}

// Keys are a set, so pressing one twice still takes a single release.
void SetKeyDown(int vkCode, bool down) {
  if (down) TheDesktop().keysDown.insert(vkCode);
  else TheDesktop().keysDown.erase(vkCode);
}

}  // namespace offscreen

// The variables are only recorded for ToolkitVariables; the process's environment and the
// arguments stay as they are.
bool InitToolkit(int&, char**&, const EnvironmentVariables& rendering) {
  g_toolkitVariables = rendering;
  return true;
}

// The simulated desktop holds no toolkit objects and lives for the process; a test
// starts it afresh with offscreen::Reset.
void EndToolkit() {}

// The simulated machine: a GPU, and no rendering variable set.
RenderingFacts ReadRenderingFacts() {
  RenderingFacts facts;
  facts.hasRenderNode = true;
  return facts;
}
void UseViewRendering(const ViewRendering& rendering) { g_viewRendering = rendering; }
const EnvironmentVariables& offscreen::ToolkitVariables() { return g_toolkitVariables; }
std::optional<ViewRendering> offscreen::AppliedViewRendering() { return g_viewRendering; }
Rect GetWorkArea() { return offscreen::TheDesktop().workArea; }
Size GetScreenSize() { return offscreen::TheDesktop().screen; }
void ProcessPendingEvents() {
  // Descriptors go first, so tasks posted by their handlers are already queued when the posted
  // tasks run.
  offscreen::RunReadyDescriptors();
  offscreen::RunPostedTasks();
}
bool IsKeyDown(int vkCode) { return offscreen::TheDesktop().keysDown.count(vkCode) != 0; }

std::string GetExecutablePath() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length. A
  // failure gives an empty path.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

NestedLoop::NestedLoop() : m_loop(nullptr) {}
NestedLoop::~NestedLoop() = default;

// Never waits: the hook plays the part of the user's actions, and Run returns when it does,
// whether or not Quit was called. A Quit before Run makes it return at once, without using up the
// hook.
void NestedLoop::Run() {
  if (m_quit) return;
  m_running = true;
  // Take the hook out while it runs, so a modal window opened from it does not re-enter.
  auto& desktop = offscreen::TheDesktop();
  auto hook = std::move(desktop.nestedLoopHook);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly. The hook may
  // set a new one for the next loop.
  desktop.nestedLoopHook = nullptr;
  desktop.runningLoops.push_back(this);
  if (hook) hook();
  desktop.runningLoops.pop_back();
  m_running = false;
}

void NestedLoop::Quit() { m_quit = true; }

int offscreen::StartedInstances() { return g_startedInstances; }
void offscreen::SetStartInstanceResult(bool ok) { g_startInstanceResult = ok; }

// Counts each attempt, including those told to fail.
bool StartOwnExecutable() {
  ++g_startedInstances;
  return g_startInstanceResult;
}

// Sets the flag in each MessageBox call still on the stack; the box answers once its hook returns.
void offscreen::CancelOpenMessageBoxes() {
  for (bool* cancelled : TheDesktop().openMessageBoxes) *cancelled = true;
}

// The hook runs while the box counts as open, so it can cancel it. The list holds the address of a
// local, which must be popped before returning.
int MessageBox(Window* owner, const std::string& text, const std::string& caption, unsigned style) {
  auto& d = offscreen::TheDesktop();
  d.messageBoxes.push_back({owner, text, caption, style});
  bool cancelled = false;
  d.openMessageBoxes.push_back(&cancelled);
  if (d.messageBoxHook) d.messageBoxHook(d.messageBoxes.back());
  d.openMessageBoxes.pop_back();
  // An OK-only box can only answer OK.
  if ((style & 0xF) == mb::Ok) return IDOK;
  // The low four bits hold the button set: mb::Question, 0x3101, gives 1 and gets here, while
  // mb::SystemModal alone gives 0 and has returned IDOK above, even if cancelled.
  return cancelled ? IDCANCEL : d.messageBoxAnswer;
}

}  // namespace os
