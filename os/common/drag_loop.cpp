// The move and resize loop shared by the windows that move themselves.
#include "os/drag_loop.h"

#include "os/window.h"

namespace os {

void DragLoop::Start(Window& window, Step step) {
  End();
  m_window = &window;
  m_step = std::move(step);
  m_startCursor = Window::GetCursorPos();
  m_startRect = window.GetScreenRect();
  window.SetCapture();
}

bool DragLoop::OnMouseMove(unsigned flags) {
  if (!m_window) return false;
  if (!(flags & mk::LButton)) {  // the release went elsewhere
    End();
    return true;
  }
  const Point cursor = Window::GetCursorPos();
  m_step(m_startRect, cursor.x - m_startCursor.x, cursor.y - m_startCursor.y);
  return true;
}

void DragLoop::End() {
  if (!m_window) return;
  Window* window = m_window;
  m_window = nullptr;
  m_step = nullptr;
  window->ReleaseCapture();
}

}  // namespace os
