// The GM chat window's own move loop: every point of the window that no child covers (the
// header and the frame) drags it, as a caption would; nothing resizes it.
#include "chat/gm_chat_wnd.h"

void CGmChatWnd::OnLButtonDown(os::Point, unsigned) {
  m_moveLoop.Start(*this, [this](const os::Rect& start, int dx, int dy) {
    const os::Point topLeft = start.Offset(dx, dy).TopLeft();
    if (topLeft != GetScreenRect().TopLeft()) MoveTo(topLeft);
  });
}

void CGmChatWnd::OnMouseMove(os::Point, unsigned flags) { m_moveLoop.OnMouseMove(flags); }

void CGmChatWnd::OnLButtonUp(os::Point, unsigned) { m_moveLoop.End(); }
