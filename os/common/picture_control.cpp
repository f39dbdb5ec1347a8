// The static picture control, the same in both layer implementations: it only paints.
#include "os/picture_control.h"

namespace os {

// Takes ownership and drops the picture held before. Null is allowed and leaves the control
// painting nothing.
void PictureControl::SetPicture(std::unique_ptr<Picture> picture) {
  m_picture = std::move(picture);
  Invalidate();
}

void PictureControl::OnPaint(Canvas& canvas) {
  if (m_picture) canvas.CopyPicture(*m_picture, GetClientRect(), false);
}

// Calls the given mouse handler on the parent, adding the control's top-left corner to the point:
// (3, 4) in a control at (100, 50) arrives as (103, 54). The flags pass unchanged, and with no
// parent the event is dropped.
void PictureControl::Forward(void (Window::*handler)(Point, unsigned), Point client, unsigned flags) {
  Window* parent = GetParent();
  if (!parent) return;
  const Point origin = GetRect().TopLeft();
  (parent->*handler)({client.x + origin.x, client.y + origin.y}, flags);
}

void PictureControl::OnMouseMove(Point client, unsigned flags) { Forward(&Window::OnMouseMove, client, flags); }
void PictureControl::OnLButtonDown(Point client, unsigned flags) { Forward(&Window::OnLButtonDown, client, flags); }
void PictureControl::OnLButtonUp(Point client, unsigned flags) { Forward(&Window::OnLButtonUp, client, flags); }
void PictureControl::OnLButtonDblClk(Point client, unsigned flags) { Forward(&Window::OnLButtonDblClk, client, flags); }
void PictureControl::OnRButtonDown(Point client, unsigned flags) { Forward(&Window::OnRButtonDown, client, flags); }
void PictureControl::OnRButtonUp(Point client, unsigned flags) { Forward(&Window::OnRButtonUp, client, flags); }

}  // namespace os
