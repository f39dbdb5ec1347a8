/*
 * Makes the front dialog of the launcher's pair and filters the keys that reach the back window.
 * The start address is stored at construction because the front dialog is made later, during this
 * window's creation.
 */
#include "launcher/launcher_translucent_dlg.h"

#include "launcher/key_filters.h"
#include "launcher/launcher_standard_dlg.h"
#include "os/application.h"

CLauncherTranslucentDlg::CLauncherTranslucentDlg(std::unique_ptr<os::Picture> picture, const std::string& startUrl,
                                                 ILauncherHost& host)
    : CTranslucentDialog(std::move(picture)), m_host(host), m_szLaunchUrl(startUrl) {}

std::unique_ptr<CStandardDialog> CLauncherTranslucentDlg::CreateStandardDialog() {
  auto dialog = std::make_unique<CLauncherStandardDlg>(m_host);
  // Both setters must run before the dialog's window is created: its OnInitDialog reads the start
  // address and gives up without a back window.
  dialog->SetStartUrl(m_szLaunchUrl);
  dialog->SetTranslucentDialog(this);
  return dialog;
}

os::KeyRoute CLauncherTranslucentDlg::PreTranslateKeyDown(const os::KeyEvent& key) {
  // The event's own modifier state, or the keyboard's now (GetKeyState).
  const bool ctrl = key.ctrl || os::IsKeyDown(os::vk::Control);
  const bool shift = key.shift || os::IsKeyDown(os::vk::Shift);
  return launcher::TranslucentDialogDiscards(key, ctrl, shift) ? os::KeyRoute::Taken : os::KeyRoute::PassOn;
}
