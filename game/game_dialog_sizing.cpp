// The game window's hit test, cursors, its own move and resize loops, and the layout of
// its children for a window size. In the normal mode the top strip drags the window and
// the other edges and corners resize it, never below the minimum size; maximised and full
// screen, nothing does.
#include "game/game_dialog.h"

int CGameDialog::OnNcHitTest(os::Point screen) const {
  return game::HitTest(GetScreenRect(), m_edges, screen, IsNormalMode());
}

void CGameDialog::OnMouseMove(os::Point, unsigned flags) {
  if (!m_dragLoop.OnMouseMove(flags)) SetCursor(game::CursorForHitCode(OnNcHitTest(GetCursorPos())));
}

void CGameDialog::OnLButtonDown(os::Point, unsigned) {
  const int code = OnNcHitTest(GetCursorPos());
  if (code == game::HTCLIENT) return;
  m_dragLoop.Start(*this, [this, code](const os::Rect& start, int dx, int dy) {
    os::Rect proposed;
    if (code == game::HTCAPTION) {
      proposed = start.Offset(dx, dy);
    } else {
      proposed = game::ResizedRect(start, code, dx, dy);
      game::ApplyMinimumSize(proposed, m_nMinWidth, m_nMinHeight);
    }
    if (proposed != GetScreenRect()) SetRect(proposed);
  });
}

void CGameDialog::OnLButtonUp(os::Point, unsigned) { m_dragLoop.End(); }

// A double click on the top strip, away from the buttons (they take their own clicks),
// toggles between maximised and normal; in full screen it does nothing.
void CGameDialog::OnLButtonDblClk(os::Point, unsigned) {
  m_dragLoop.End();
  if (m_bFullScreen) return;
  const int top = GetRect().top;
  const int y = GetCursorPos().y;
  if (y <= top || y >= top + m_edges.H(2)) return;
  if (m_bMaximized) RestoreWindow();
  else MaximizeToWorkArea();
  LayoutControls();
}

void CGameDialog::OnSize(os::Size) {
  if (!m_bInitialized) return;
  LayoutControls();
  RedrawBrowser();
}

void CGameDialog::LayoutControls() {
  // In full screen the page has the whole window and the chrome is hidden: leaving full
  // screen lays them out again.
  if (m_bFullScreen) {
    if (m_pBrowser) m_pBrowser->SetRect(GetClientRect());
    return;
  }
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
