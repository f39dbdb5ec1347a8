// The game window's close question (the close button, a key bound to it, the desktop's
// close request): a yes starts a new instance of the client and ends this one. Also the
// other questions and commands that the buttons and function keys share.
#include <cstdio>

#include "game/game_dialog.h"
#include "launcher/executable_caption.h"
#include "os/application.h"
#include "os/browser.h"
#include "os/message_box.h"

void CGameDialog::ConfirmClose() { AskToClose(m_host.GetConfig().title); }

void CGameDialog::OnCancel() { AskToClose(launcher::CaptionFromPath(os::GetExecutablePath())); }

void CGameDialog::OnClose() { OnCancel(); }

void CGameDialog::AskToClose(const std::string& caption) {
  if (os::MessageBox(this, m_host.GetConfig().closeMsg, caption, os::mb::Question) != os::IDOK) return;
  // Without a new instance in its place, this one goes on.
  if (!StartNewInstance()) return;
  OnOK();
}

bool CGameDialog::StartNewInstance() {
  if (os::StartOwnExecutable()) return true;
  std::fprintf(stderr, "gameclient: cannot start a new instance of the client; this one goes on\n");
  return false;
}

void CGameDialog::OnCloseButton() {
  // The GM chat window goes first, whatever the answer.
  if (m_pChatWnd) {
    m_pChatWnd->Destroy();
    m_pChatWnd.reset();
  }
  ConfirmClose();
}

void CGameDialog::OnMinimizeButton() { Minimise(); }

void CGameDialog::OnMaximizeButton() {
  MaximizeToWorkArea();
  LayoutControls();
}

void CGameDialog::OnRestoreButton() {
  RestoreWindow();
  LayoutControls();
}

void CGameDialog::HideToTray() {
  // No notification area is offered yet: minimised, the window is never lost.
  std::fprintf(stderr, "gameclient: no notification area; the window is minimised instead\n");
  Minimise();
}

void CGameDialog::ConfirmClearCache() {
  const CGameConfig& config = m_host.GetConfig();
  if (os::MessageBox(this, config.clearFlashMsg, config.clearFlashTitle, os::mb::Question) == os::IDOK)
    os::ClearBrowserCaches();
}
