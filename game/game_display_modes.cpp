// The game window's display modes: maximised (the window's rectangle is the work area;
// the desktop's own maximised state is never used), normal (the restored rectangle,
// centred at the minimum size the first time), and full screen (the browser over the
// whole screen, the chrome hidden), which returns to the mode it came from.
#include "game/game_dialog.h"
#include "os/application.h"

void CGameDialog::MaximizeToWorkArea() {
  if (m_bNormalValid && !m_bMaximized) m_wpNormal = GetRect();
  m_bMaximized = true;
  const os::Rect work = os::GetWorkArea();
  if (CxSkinButton* restore = FindButtonByType(kTypeRestore)) restore->Show();
  if (CxSkinButton* maximise = FindButtonByType(kTypeMaximise)) maximise->Hide();
  ApplyPlacement(work);
}

void CGameDialog::RestoreWindow() {
  m_bMaximized = false;
  if (!m_bNormalValid) {
    const CGameConfig& config = m_host.GetConfig();
    m_wpNormal = game::FirstRestoreRect(os::GetWorkArea(), config.minGameWidth, config.minGameHeight);
    m_bNormalValid = true;
  }
  if (CxSkinButton* restore = FindButtonByType(kTypeRestore)) restore->Hide();
  if (CxSkinButton* maximise = FindButtonByType(kTypeMaximise)) maximise->Show();
  SetRect(m_wpNormal);
  Invalidate();
}

void CGameDialog::EnterFullScreen() {
  m_wpBeforeFullScreen = GetRect();
  if (!m_bMaximized) m_wpNormal = m_wpBeforeFullScreen;
  const os::Rect window = GetScreenRect();
  const os::Point origin = ClientToScreen({0, 0});
  const os::Rect client = os::Rect::FromXYWH(origin.x, origin.y, window.Width(), window.Height());
  m_rcFullScreen = game::FullScreenRect(window, client, os::GetScreenSize());
  for (const auto& button : m_buttons) button->Hide();
  m_logo.Hide();
  if (m_pCheckBox) m_pCheckBox->Hide();
  if (m_pBrowser) m_pBrowser->SetRect(os::Rect::FromXYWH(0, 0, m_rcFullScreen.Width(), m_rcFullScreen.Height()));
  // Unmapped while the desktop is told, so that it maps the window over its panels.
  Hide();
  m_bFullScreen = true;
  SetFullScreen(true);
  SetRect(m_rcFullScreen);
  if (m_bShown) Show();
}

void CGameDialog::LeaveFullScreen() {
  for (const auto& button : m_buttons) {
    button->Show();
    const int type = button->GetType();
    if (type == kTypeUserNameAnchor || (type == kTypeChat && m_bHideChatButton)) button->Hide();
  }
  m_logo.Show();
  if (m_pCheckBox) m_pCheckBox->Show();
  m_bFullScreen = false;
  Hide();
  SetFullScreen(false);
  SetRect(m_wpBeforeFullScreen);
  if (m_bShown) Show();
  if (m_bMaximized) MaximizeToWorkArea();
  else RestoreWindow();
  LayoutControls();
}

void CGameDialog::ToggleFullScreen() {
  if (m_bFullScreen) LeaveFullScreen();
  else EnterFullScreen();
}
