/*
 * Computes the frame's layout and mouse rules from sizes passed in, keeping no state and touching
 * no window. A drag runs from HitTest's code through ResizedRect to ApplyMinimumSize, while
 * FramePlacements, BrowserRect and ButtonLeft must agree on the same edge sizes so that pictures,
 * page and buttons meet. Maximised layouts keep only the caption strip, edge 2, and drop the side
 * and bottom edges.
 */
#include "game/frame_geometry.h"

#include <algorithm>

namespace game {

int HitTest(const os::Rect& r, const EdgeSizes& e, os::Point p, bool normalMode) {
  if (!normalMode) return HTCLIENT;
  const int x = p.x;
  const int y = p.y;
  // Corners come before sides, since a corner point also satisfies a side's test and would
  // otherwise resize in one direction only. Each corner uses its own picture's size.
  if (x <= r.left + e.W(1) && y <= r.top + e.H(1)) return HTTOPLEFT;
  if (x >= r.right - e.W(3) && y <= r.top + e.H(3)) return HTTOPRIGHT;
  if (x <= r.left + e.W(6) && y >= r.bottom - e.H(6)) return HTBOTTOMLEFT;
  if (x >= r.right - e.W(8) && y >= r.bottom - e.H(8)) return HTBOTTOMRIGHT;
  if (x <= r.left + e.W(4)) return HTLEFT;
  if (x >= r.right - e.W(5)) return HTRIGHT;
  if (y >= r.bottom - e.H(7)) return HTBOTTOM;
  // The top strip between the corners counts as caption, so HTTOP is not returned here.
  if (y >= r.top && y <= r.top + e.H(2)) return HTCAPTION;
  return HTCLIENT;
}

os::CursorShape CursorForHitCode(int code) {
  switch (code) {
    case HTLEFT:
    case HTRIGHT:
      return os::CursorShape::SizeWE;
    case HTTOP:
    case HTBOTTOM:
      return os::CursorShape::SizeNS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return os::CursorShape::SizeNWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return os::CursorShape::SizeNESW;
    default:
      return os::CursorShape::Arrow;
  }
}

// dx and dy are the whole movement since the drag began, not since the last call, because they are
// added to start.
os::Rect ResizedRect(const os::Rect& start, int code, int dx, int dy) {
  os::Rect r = start;
  const bool left = code == HTLEFT || code == HTTOPLEFT || code == HTBOTTOMLEFT;
  const bool right = code == HTRIGHT || code == HTTOPRIGHT || code == HTBOTTOMRIGHT;
  const bool top = code == HTTOP || code == HTTOPLEFT || code == HTTOPRIGHT;
  const bool bottom = code == HTBOTTOM || code == HTBOTTOMLEFT || code == HTBOTTOMRIGHT;
  if (left) r.left += dx;
  if (right) r.right += dx;
  if (top) r.top += dy;
  if (bottom) r.bottom += dy;
  return r;
}

void ApplyMinimumSize(os::Rect& proposed, int minWidth, int minHeight) {
  // With left 100, right 250 and a minimum of 200, right becomes 300.
  if (proposed.Width() < minWidth) proposed.right = proposed.left + minWidth;
  if (proposed.Height() < minHeight) proposed.bottom = proposed.top + minHeight;
}

std::vector<EdgePlacement> FramePlacements(os::Size client, const EdgeSizes& e, bool maximised) {
  const int W = client.cx;
  const int H = client.cy;
  if (maximised) return {{2, os::Rect::FromXYWH(0, 0, W, e.H(2))}};
  // Corners keep their own size and the sides fill what lies between them: with a client height of
  // 600, H(1) 30 and H(6) 10, the left edge starts at 30 and is 560 high.
  return {
      {1, os::Rect::FromXYWH(0, 0, e.W(1), e.H(1))},
      {3, os::Rect::FromXYWH(W - e.W(3), 0, e.W(3), e.H(3))},
      {2, os::Rect::FromXYWH(e.W(1), 0, W - e.W(1) - e.W(3), e.H(2))},
      {4, os::Rect::FromXYWH(0, e.H(1), e.W(4), H - e.H(1) - e.H(6))},
      {5, os::Rect::FromXYWH(W - e.W(5), e.H(3), e.W(5), H - e.H(3) - e.H(8))},
      {6, os::Rect::FromXYWH(0, H - e.H(6), e.W(6), e.H(6))},
      {8, os::Rect::FromXYWH(W - e.W(8), H - e.H(8), e.W(8), e.H(8))},
      {7, os::Rect::FromXYWH(e.W(6), H - e.H(7), W - e.W(6) - e.W(8), e.H(7))},
  };
}

os::Rect BrowserRect(os::Size window, const EdgeSizes& e, bool maximised) {
  if (maximised) return os::Rect::FromXYWH(0, e.H(2), window.cx, window.cy - e.H(2));
  return os::Rect::FromXYWH(e.W(4), e.H(2), window.cx - e.W(4) - e.W(5), window.cy - e.H(2) - e.H(7));
}

// x is relative to the area inside the side edges, which are absent when maximised. For a width of
// 1000, x -30 and W(5) 4, the left side is 966 in normal mode and 970 maximised.
int ButtonLeft(const GameButtonEntry& entry, int windowWidth, const EdgeSizes& e, bool maximised) {
  if (entry.type == 13) return maximised ? entry.x : entry.x + e.W(4);
  return maximised ? windowWidth + entry.x : windowWidth + entry.x - e.W(5);
}

os::Point CentreOnWorkArea(os::Size size, const os::Rect& workArea) {
  // A 1000 wide window on a 1920 wide area starts 460 in; one wider than the area gives a negative
  // half, which max turns into 0.
  return {workArea.left + std::max(0, (workArea.Width() - size.cx) / 2),
          workArea.top + std::max(0, (workArea.Height() - size.cy) / 2)};
}

os::Rect FirstRestoreRect(const os::Rect& workArea, int minGameWidth, int minGameHeight) {
  const os::Point at = CentreOnWorkArea({minGameWidth, minGameHeight}, workArea);
  return os::Rect::FromXYWH(at.x, at.y, minGameWidth, minGameHeight);
}

}  // namespace game
