// A check box control (a Windows button with BS_AUTOCHECKBOX): a small box that the
// player ticks and unticks by clicking it; each click sends its command to the parent.
// It draws itself, so it looks the same on every desktop theme and in both layers.
#pragma once

#include "os/window.h"

namespace os {

class CheckBox : public Window {
 public:
  bool IsChecked() const { return m_checked; }
  void SetChecked(bool checked);

  void OnPaint(Canvas& canvas) override;
  void OnLButtonDown(Point client, unsigned flags) override;
  void OnLButtonUp(Point client, unsigned flags) override;

 private:
  bool m_checked = false;
  bool m_pressed = false;
};

}  // namespace os
