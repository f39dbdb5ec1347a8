// The game window's close question (the close button, a key bound to it, the desktop's
// close request): a yes ends this run. Where the launcher ran, a new instance starts in
// its place and shows the launcher again; a package that opens the game at once would
// only reopen the game, so the run just ends. Also the other questions and commands that
// the buttons and function keys share.
#include <cstdio>
#include <utility>

#include "config/text_fit.h"
#include "game/game_dialog.h"
#include "os/application.h"
#include "os/browser.h"
#include "os/message_box.h"

namespace {
// The notification tip holds the first 64 bytes of the configured text.
constexpr std::size_t kTrayTipWidth = 65;
}  // namespace

void CGameDialog::ConfirmClose() { AskToClose(m_host.GetConfig().title); }

void CGameDialog::OnCancel() { AskToClose(os::GetExecutableCaption()); }

void CGameDialog::OnClose() { OnCancel(); }

void CGameDialog::AskToClose(const std::string& caption) {
  const CGameConfig& config = m_host.GetConfig();
  if (os::MessageBox(this, config.closeMsg, caption, os::mb::Question) != os::IDOK) return;
  // Without a new instance in its place (where one is wanted), this one goes on.
  if (!config.OpensGameAtOnce() && !StartNewInstance()) return;
  OnOK();
}

bool CGameDialog::StartNewInstance() {
  // The new instance grabs Alt+D and offers its own icon: this one lets go of both first.
  const bool hadHotKey = m_hotKey.IsRegistered() || m_toggleCommand.IsListening();
  const bool inTray = m_trayIcon.IsShown();
  m_hotKey.Unregister();
  m_toggleCommand.Stop();
  m_trayIcon.Remove();
  if (os::StartOwnExecutable()) return true;
  std::fprintf(stderr, "gameclient: cannot start a new instance of the client; this one goes on\n");
  if (hadHotKey) RegisterHotKey();
  if (inTray) HideToTray();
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

// In full screen both leave it first, straight to the mode asked for.
void CGameDialog::OnMaximizeButton() {
  if (m_bFullScreen) {
    m_bMaximized = true;
    return LeaveFullScreen();
  }
  MaximizeToWorkArea();
  LayoutControls();
}

void CGameDialog::OnRestoreButton() {
  if (m_bFullScreen) {
    m_bMaximized = false;
    return LeaveFullScreen();
  }
  RestoreWindow();
  LayoutControls();
}

void CGameDialog::HideToTray() {
  const std::string tip = FitText(m_host.GetConfig().notityTitle, kTrayTipWidth);
  const os::TrayHost host =
      m_hIcon ? m_trayIcon.Add(
                    *m_hIcon, tip, [this](os::TrayEvent event) { OnTrayNotify(event); }, [this] { MinimiseForTray(); })
              : os::TrayHost::None;
  if (host == os::TrayHost::None) return MinimiseForTray();
  Hide();
}

// Hidden with no icon to bring it back, the window would be lost: minimised instead.
void CGameDialog::MinimiseForTray() {
  std::fprintf(stderr, "gameclient: the desktop has no notification area; the window is minimised instead\n");
  if (!IsVisible()) Show();
  Minimise();
}

void CGameDialog::OnTrayNotify(os::TrayEvent event) {
  if (event == os::TrayEvent::Other) return;
  Show();
  m_trayIcon.Remove();
}

void CGameDialog::RegisterHotKey() {
  // `gameclient --toggle` does what Alt+D does, for a desktop shortcut where the key
  // cannot be grabbed (Wayland).
  m_toggleCommand.Listen([this] { OnHotKey(); });
  os::HotKeyUse use;
  use.description = "Hide or show the game window";
  use.onFocusOnly = [] {
    std::fprintf(stderr, "gameclient: on Wayland Alt+D reaches the client only while its window has the focus; "
                         "bind the command 'gameclient --toggle' to a desktop shortcut for it\n");
  };
  if (!m_hotKey.Register("<Alt>d", [this] { OnHotKey(); }, std::move(use)))
    std::fprintf(stderr, "gameclient: Alt+D is not available (%s); the client goes on without it\n",
                 m_hotKey.Error().c_str());
}

void CGameDialog::OnHotKey() {
  // A minimised window counts as out of sight: where there is no notification area the
  // tray command minimises, and the next Alt+D must bring the window back.
  if (IsVisible() && !IsMinimised()) {
    const auto routine = m_keyCommands[kHotKeyFunctionKey];
    if (routine) (this->*routine)();
    return;
  }
  if (IsMinimised()) Restore();  // its owned windows come back with it
  Show();
  m_trayIcon.Remove();
}

void CGameDialog::ConfirmClearCache() {
  const CGameConfig& config = m_host.GetConfig();
  if (os::MessageBox(this, config.clearFlashMsg, config.clearFlashTitle, os::mb::Question) == os::IDOK)
    os::ClearBrowserCaches();
}
