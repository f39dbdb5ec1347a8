// The game window's hit test, cursors, its own move and resize loops, and the layout of
// its children for a window size. In the normal mode the top strip drags the window and
// the other edges and corners resize it, never below the minimum size; maximised and full
// screen, nothing does.
#include "game/game_dialog.h"

int CGameDialog::OnNcHitTest(os::Point screen) const {
  return game::HitTest(GetScreenRect(), m_edges, screen, IsNormalMode());
}

void CGameDialog::OnMouseMove(os::Point, unsigned flags) {
  const os::Point cursor = GetCursorPos();
  if (m_nDragCode == 0) {
    SetCursor(game::CursorForHitCode(OnNcHitTest(cursor)));
    return;
  }
  if (!(flags & os::mk::LButton)) {  // the release went elsewhere
    EndDragLoop();
    return;
  }
  const int dx = cursor.x - m_ptDragStart.x;
  const int dy = cursor.y - m_ptDragStart.y;
  os::Rect proposed;
  if (m_nDragCode == game::HTCAPTION) {
    proposed = m_rcDragStart.Offset(dx, dy);
  } else {
    proposed = game::ResizedRect(m_rcDragStart, m_nDragCode, dx, dy);
    game::ApplyMinimumSize(proposed, m_nMinWidth, m_nMinHeight);
  }
  if (proposed != GetScreenRect()) SetRect(proposed);
}

void CGameDialog::OnLButtonDown(os::Point, unsigned) {
  const os::Point cursor = GetCursorPos();
  const int code = OnNcHitTest(cursor);
  if (code == game::HTCLIENT) return;
  m_nDragCode = code;
  m_ptDragStart = cursor;
  m_rcDragStart = GetScreenRect();
  SetCapture();
}

void CGameDialog::OnLButtonUp(os::Point, unsigned) { EndDragLoop(); }

// A double click on the top strip, away from the buttons (they take their own clicks),
// toggles between maximised and normal; in full screen it does nothing.
void CGameDialog::OnLButtonDblClk(os::Point, unsigned) {
  EndDragLoop();
  if (m_bFullScreen) return;
  const int top = GetRect().top;
  const int y = GetCursorPos().y;
  if (y <= top || y >= top + m_edges.H(2)) return;
  if (m_bMaximized) RestoreWindow();
  else MaximizeToWorkArea();
  LayoutControls();
}

void CGameDialog::EndDragLoop() {
  if (m_nDragCode == 0) return;
  m_nDragCode = 0;
  ReleaseCapture();
}

void CGameDialog::OnSize(os::Size) {
  if (!m_bInitialized) return;
  LayoutControls();
  RedrawBrowser();
}

void CGameDialog::LayoutControls() {
  // In full screen the page has the whole screen and the chrome is hidden: leaving full
  // screen lays them out again.
  if (m_bFullScreen) return;
  const CGameConfig& config = m_host.GetConfig();
  const os::Rect window = GetScreenRect();
  for (const auto& button : m_buttons) {
    const auto index = static_cast<std::size_t>(button->GetIndex());
    if (index >= config.gameButtons.size()) continue;
    const GameButtonEntry& entry = config.gameButtons[index];
    const int x = game::ButtonLeft(entry, window.Width(), m_edges, m_bMaximized);
    button->SetRect(os::Rect::FromXYWH(x, entry.y, entry.picWidth, entry.picHeight));
    if (entry.type == kTypeCheckBox && m_pCheckBox) m_pCheckBox->SetRect(os::Rect::FromXYWH(x - 20, entry.y + 3, 14, 14));
  }
  if (m_pBrowser) m_pBrowser->SetRect(game::BrowserRect({window.Width(), window.Height()}, m_edges, m_bMaximized));
  Invalidate();
}
