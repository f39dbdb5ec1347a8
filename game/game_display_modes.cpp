// The game window's display modes: maximised (the work area, and the desktop's own
// maximised state, which window managers give a window of that size anyway), normal (the
// restored rectangle, centred at the minimum size the first time), and full screen (the
// desktop's full-screen state, the browser over the whole window, the chrome hidden),
// which returns to the mode it came from.
#include "game/game_dialog.h"
#include "os/application.h"

void CGameDialog::MaximizeToWorkArea() {
  if (m_bNormalValid && !m_bMaximized) m_wpNormal = GetRect();
  m_bMaximized = true;
  const os::Rect work = os::GetWorkArea();
  if (CxSkinButton* restore = FindButtonByType(kTypeRestore)) restore->Show();
  if (CxSkinButton* maximise = FindButtonByType(kTypeMaximise)) maximise->Hide();
  // Asked of the window manager first, so that what it keeps as the window's restored
  // rectangle is the normal one, not the work area.
  Maximise();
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
  // A maximised window keeps the desktop's rectangle until the desktop unmaximises it.
  Unmaximise();
  SetRect(m_wpNormal);
  Invalidate();
}

void CGameDialog::EnterFullScreen() {
  m_wpBeforeFullScreen = GetRect();
  if (!m_bMaximized) m_wpNormal = m_wpBeforeFullScreen;
  for (const auto& button : m_buttons) button->Hide();
  m_logo.Hide();
  if (m_pCheckBox) m_pCheckBox->Hide();
  m_bFullScreen = true;
  // Asked of the window as it is, mapped or not: the desktop sizes it to the monitor,
  // and OnSize lays the browser over all of it.
  SetFullScreen(true);
  LayoutControls();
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
  if (m_pBrowser) m_pBrowser->LeavePageFullScreen();  // a page in its own full screen leaves it too
  SetFullScreen(false);
  if (m_bMaximized) MaximizeToWorkArea();
  else RestoreWindow();
  LayoutControls();
}

void CGameDialog::ToggleFullScreen() {
  if (m_bFullScreen) LeaveFullScreen();
  else EnterFullScreen();
}

bool CGameDialog::OnPageFullScreen(int controlId, bool on) {
  if (controlId != kBrowserId) return false;
  if (on != m_bFullScreen) ToggleFullScreen();
  return true;
}
