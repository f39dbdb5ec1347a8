// The self-drawn check box: a white box with a dark frame, a dark tick when checked.
#include "os/check_box.h"

#include <algorithm>

namespace os {

void CheckBox::SetChecked(bool checked) {
  if (checked == m_checked) return;
  m_checked = checked;
  Invalidate();
}

void CheckBox::OnPaint(Canvas& canvas) {
  const Rect box = GetClientRect();
  const Colour frame = GetSystemColour(SystemColour::ButtonText);
  canvas.FillRect(box, frame);
  const Rect inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  canvas.FillRect(inside, m_pressed ? GetSystemColour(SystemColour::ButtonFace) : Rgb(255, 255, 255));
  if (!m_checked || inside.Width() < 6 || inside.Height() < 6) return;
  // A tick of two strokes made of small squares: down to the bottom third, then up.
  const int w = inside.Width();
  const int h = inside.Height();
  const int pen = std::max(2, w / 6);
  const int baseX = inside.left + w / 5;
  const int baseY = inside.top + h / 2;
  const int lowX = inside.left + w * 2 / 5;
  const int lowY = inside.top + h * 3 / 4;
  for (int x = baseX; x <= lowX; ++x) {
    const int y = baseY + (x - baseX) * (lowY - baseY) / std::max(1, lowX - baseX);
    canvas.FillRect(Rect::FromXYWH(x, y - pen / 2, pen, pen), frame);
  }
  const int topX = inside.right - w / 6;
  const int topY = inside.top + h / 5;
  for (int x = lowX; x <= topX - pen + 1; ++x) {
    const int y = lowY - (x - lowX) * (lowY - topY) / std::max(1, topX - lowX);
    canvas.FillRect(Rect::FromXYWH(x, y - pen / 2, pen, pen), frame);
  }
}

void CheckBox::OnLButtonDown(Point, unsigned) {
  m_pressed = true;
  SetCapture();
  Invalidate();
}

void CheckBox::OnLButtonUp(Point client, unsigned) {
  if (!m_pressed) return;
  m_pressed = false;
  ReleaseCapture();
  // A release away from the box takes the click back, as a push does.
  if (GetClientRect().Contains(client)) {
    m_checked = !m_checked;
    Invalidate();
    NotifyParentCommand();
  } else {
    Invalidate();
  }
}

}  // namespace os
