// The simulated desktop of the offscreen layer: one state record for the whole process.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "os/application.h"
#include "os/canvas.h"
#include "os/offscreen.h"

namespace os::offscreen {

class OffscreenBackend;

struct Desktop {
  Rect workArea{0, 0, 1600, 860};
  Size screen{1600, 900};
  std::vector<ShownMessageBox> messageBoxes;
  int messageBoxAnswer = IDOK;
  std::function<void(const ShownMessageBox&)> messageBoxHook;
  std::vector<bool*> openMessageBoxes;  // each one's "answered Cancel" flag, outermost first
  std::function<void()> nestedLoopHook;
  std::vector<const NestedLoop*> runningLoops;  // innermost last
  std::vector<OffscreenBackend*> topLevels;  // stacking order, bottom first
  std::vector<Rect> otherPrograms;  // other programs' windows, above all of ours
  std::set<int> keysDown;
  Point cursor{-1, -1};
  Window* hovered = nullptr;   // the window the pointer was last over
  Window* capture = nullptr;   // explicit mouse capture (SetCapture)
  Window* pressed = nullptr;   // the implicit grab of a press, until its release
  Window* focus = nullptr;
  bool leftDown = false;
  std::vector<std::string> openedUris;  // web addresses handed to the desktop
  // What a window shows over its own painting that no handler draws: a browser's page.
  std::map<const Window*, std::function<void(Canvas&)>> contentPainters;
};

Desktop& TheDesktop();

// Runs the tasks handed to the GUI thread so far (PostToGuiThread).
void RunPostedTasks();
// Runs the handlers of the watched descriptors that are ready now.
void RunReadyDescriptors();

// Answers every message box still in its hook Cancel, whatever answer is set: a
// terminate request does this as the real layer's does.
void CancelOpenMessageBoxes();

}  // namespace os::offscreen
