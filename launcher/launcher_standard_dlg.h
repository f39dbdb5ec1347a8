// The launcher's front window: the package's link buttons (type 1 opens its address,
// 2 minimises, 3 closes after a question) and browsers (type 4, the first one, control
// 150, showing the login page). The browsers stay zero-sized and undrawn until a real
// document has completed. The first navigation of browser 150 to the game is stopped,
// handed to the application with the server's number added to the title, and the pair
// closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browser/web_browser_ex.h"
#include "config/config_entries.h"
#include "controls/skin_button.h"
#include "launcher/launcher_host.h"
#include "launcher/standard_dialog.h"
#include "os/browser.h"

class CLauncherStandardDlg : public CStandardDialog, public os::BrowserEvents {
 public:
  static constexpr int kButtonIdBase = 200;  // a link button's id is 200 + its type
  static constexpr int kMinimiseId = 202;
  static constexpr int kCloseId = 203;
  static constexpr int kFirstBrowserId = 150;

  explicit CLauncherStandardDlg(ILauncherHost& host);
  ~CLauncherStandardDlg() override;

  const std::vector<std::unique_ptr<CxSkinButton>>& GetLinkButtons() const { return m_linkButtons; }
  const std::vector<std::unique_ptr<CWebBrowserEx>>& GetBrowsers() const { return m_browsers; }

  // Keys aimed at its controls (the page) are theirs, whole; Enter and Escape press no
  // button and close nothing.
  os::KeyRoute PreTranslateKeyDown(const os::KeyEvent& key) override;
  void OnCommand(int controlId) override;
  void OnBeforeNavigate2(int controlId, const std::string& url, bool& cancel) override;
  void OnDocumentComplete(int controlId, const os::BrowserDocument& document) override;
  // The login page's web process ended again after the browser's own reload: the
  // player is told, and the page is loaded again once the box is closed.
  void OnPageProcessGone(int controlId) override;

  static constexpr const char* kPageGoneText = "登录页面意外停止，点击确定后重新载入。";

 protected:
  bool OnInitDialog() override;

 private:
  bool AddLinkButton(const LinkEntry& link, int number);
  bool AddBrowser(const LinkEntry& link);
  void MinimisePair();
  void AskAndClose();

  ILauncherHost& m_host;
  std::vector<std::unique_ptr<CxSkinButton>> m_linkButtons;
  std::vector<std::unique_ptr<CWebBrowserEx>> m_browsers;
  os::Rect m_rcLastBrowser;
  // Set at the hand-off: the game address is taken once, whatever follows before the
  // pair has closed.
  bool m_bHandedOff = false;
};
