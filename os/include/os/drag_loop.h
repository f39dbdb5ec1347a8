// A window's own move or resize loop, the way a caption grab or a frame drag works: a
// left-button press starts it and captures the pointer; every motion with the button
// held hands the step the rectangle the window had at the press and how far the pointer
// has gone since; the release, or a motion without the button (the release went
// elsewhere), ends it. What a step does (move, clamp, resize) is the window's.
#pragma once

#include <functional>

#include "os/types.h"

namespace os {

class Window;

class DragLoop {
 public:
  using Step = std::function<void(const Rect& start, int dx, int dy)>;

  // Starts the loop for the window at the pointer's place now.
  void Start(Window& window, Step step);
  // The window's OnMouseMove while the loop may run: false when none runs (the motion
  // is the window's own to handle).
  bool OnMouseMove(unsigned flags);
  void End();
  bool IsRunning() const { return m_window != nullptr; }

 private:
  Window* m_window = nullptr;
  Step m_step;
  Point m_startCursor;
  Rect m_startRect;
};

}  // namespace os
