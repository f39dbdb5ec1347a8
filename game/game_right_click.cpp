// Right clicks in the game page: the game page never gets the right button; the client
// takes it and tells the page with clientCallJs where it went down (2) or up (3), in
// coordinates from the page area's top-left, then calls the page's isReady.
#include "game/game_dialog.h"

namespace {
constexpr int kRightDown = 2;
constexpr int kRightUp = 3;
constexpr int kRightButton = 3;
}  // namespace

bool CGameDialog::PreTranslatePageMouse(int controlId, const os::PageMouseEvent& event) {
  if (controlId != kBrowserId || event.button != kRightButton) return false;
  const int shift = (event.flags & os::mk::Shift) ? 1 : 0;
  SendRightClickToPage(event.down ? kRightDown : kRightUp, event.screen.x, event.screen.y, shift);
  return true;
}

void CGameDialog::SendRightClickToPage(int code, int x, int y, int shift) {
  if (!m_bFullScreen) {
    // The page area starts below the top strip, and inside the left edge when the window
    // is in the normal mode; full screen puts it at the screen's origin.
    const os::Rect placement = GetScreenRect();
    y = y - placement.top - m_edges.H(2);
    x = m_bMaximized ? x - placement.left : x - placement.left - m_edges.W(4);
  }
  if (y < 0) return;  // on the strip above the page
  m_page.CallClientJs(code, "%d,%d,%d", x, y, shift);
  m_page.InvokeScript("isReady", nullptr);
}
