// The launcher's back window: the package's main picture as a translucent, draggable
// window, carrying a CLauncherStandardDlg with the link buttons and the login page.
// Its key filter swallows the function keys and every key pressed with Ctrl or Shift,
// of the keys aimed at it (the front window's page keeps its own).
#pragma once

#include <memory>
#include <string>

#include "launcher/launcher_host.h"
#include "launcher/translucent_dialog.h"

class CLauncherTranslucentDlg : public CTranslucentDialog {
 public:
  // `startUrl`: the page to open instead of the configured one (empty: the configured).
  CLauncherTranslucentDlg(std::unique_ptr<os::Picture> picture, const std::string& startUrl, ILauncherHost& host);

  // Keys aimed at this window itself: function keys and keys with Ctrl or Shift held
  // are swallowed.
  os::KeyRoute PreTranslateKeyDown(const os::KeyEvent& key) override;

 protected:
  std::unique_ptr<CStandardDialog> CreateStandardDialog() override;
  void InitChildren() override {}

 private:
  ILauncherHost& m_host;
  // Kept whole: a start address cut to a fixed width would be another address.
  std::string m_szLaunchUrl;
};
