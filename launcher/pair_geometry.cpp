/*
 * Computes positions for the pair in plain integer arithmetic; moving the windows is left to the
 * caller.
 */
#include "launcher/pair_geometry.h"

namespace launcher {

os::Point CentreOnWorkArea(os::Size size, const os::Rect& workArea) {
  // A 400-wide window on an area from 100 to 1100 starts at (1000 - 400) / 2 + 100 = 400.
  return {(workArea.Width() - size.cx) / 2 + workArea.left, (workArea.Height() - size.cy) / 2 + workArea.top};
}

os::Rect ClampMoving(const os::Rect& proposed, const os::Rect& workArea) {
  os::Rect p = proposed;
  const int w = proposed.Width();
  const int h = proposed.Height();
  if (p.left <= workArea.left) {
    p.left = 0;
    p.right = w;
  } else if (p.right >= workArea.right) {
    // With the area ending at 1920, a proposed 1600 to 2000 becomes 1520 to 1920.
    p.right = workArea.right;
    p.left = workArea.right - w;
  }
  if (p.top <= workArea.top) {
    p.top = 0;
    p.bottom = h;
  } else if (p.bottom >= workArea.bottom) {
    p.bottom = workArea.bottom;
    p.top = workArea.bottom - h;
  }
  return p;
}

}  // namespace launcher
