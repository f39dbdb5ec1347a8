// The GM chat window's own move loop: every point of the window that no child covers (the
// header and the frame) drags it, as a caption would; nothing resizes it.
#include "chat/gm_chat_wnd.h"

void CGmChatWnd::OnLButtonDown(os::Point, unsigned) {
  const os::Point cursor = GetCursorPos();
  const os::Rect rect = GetScreenRect();
  m_ptGrab = {cursor.x - rect.left, cursor.y - rect.top};
  m_bMoving = true;
  SetCapture();
}

void CGmChatWnd::OnMouseMove(os::Point, unsigned flags) {
  if (!m_bMoving) return;
  if (!(flags & os::mk::LButton)) {  // the release went elsewhere
    EndMoveLoop();
    return;
  }
  const os::Point cursor = GetCursorPos();
  const os::Point topLeft{cursor.x - m_ptGrab.x, cursor.y - m_ptGrab.y};
  if (topLeft != GetScreenRect().TopLeft()) MoveTo(topLeft);
}

void CGmChatWnd::OnLButtonUp(os::Point, unsigned) { EndMoveLoop(); }

void CGmChatWnd::EndMoveLoop() {
  if (!m_bMoving) return;
  m_bMoving = false;
  ReleaseCapture();
}
