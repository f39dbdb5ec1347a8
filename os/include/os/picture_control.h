// A static picture control: a child window that shows one picture at its top-left corner,
// unscaled and copied as it is (a Windows static control with SS_BITMAP). The game
// window's logo is one. Pointer input on it goes to its parent, as a static control that
// does not notify lets the mouse through to the window beneath.
#pragma once

#include <memory>

#include "os/picture.h"
#include "os/window.h"

namespace os {

class PictureControl : public Window {
 public:
  // Takes the picture over (STM_SETIMAGE); the one held before is deleted. None clears it.
  void SetPicture(std::unique_ptr<Picture> picture);
  const Picture* GetPicture() const { return m_picture.get(); }

  void OnPaint(Canvas& canvas) override;
  void OnMouseMove(Point client, unsigned flags) override;
  void OnLButtonDown(Point client, unsigned flags) override;
  void OnLButtonUp(Point client, unsigned flags) override;
  void OnLButtonDblClk(Point client, unsigned flags) override;
  void OnRButtonDown(Point client, unsigned flags) override;
  void OnRButtonUp(Point client, unsigned flags) override;

 private:
  // Calls the parent's handler at the same point in the parent's client coordinates.
  void Forward(void (Window::*handler)(Point, unsigned), Point client, unsigned flags);

  std::unique_ptr<Picture> m_picture;
};

}  // namespace os
