// The launcher's browser events: the reveal of the browsers and the hand-off to the game.
#include "config/game_config.h"
#include "launcher/launcher_standard_dlg.h"
#include "launcher/navigation_rules.h"
#include "launcher/server_title.h"
#include "os/application.h"
#include "os/message_box.h"

void CLauncherStandardDlg::OnDocumentComplete(int controlId, const os::BrowserDocument& document) {
  if (controlId != kFirstBrowserId || !launcher::RevealsBrowsers(document.url)) return;
  // Every browser takes the last browser's size.
  for (const auto& browser : m_browsers) {
    browser->put_Width(m_rcLastBrowser.Width());
    browser->put_Height(m_rcLastBrowser.Height());
    browser->SetRedraw(true);
  }
}

void CLauncherStandardDlg::OnPageProcessGone(int controlId) {
  const std::string caption = os::GetExecutableCaption();
  os::MessageBox(this, kPageGoneText, caption, os::mb::Ok);
  for (const auto& browser : m_browsers) {
    if (browser->GetControlId() == controlId) browser->Refresh();
  }
}

void CLauncherStandardDlg::OnBeforeNavigate2(int controlId, const std::string& url, bool& cancel) {
  if (controlId != kFirstBrowserId) return;
  if (m_bHandedOff) {  // the pair is closing; the game page never loads here
    cancel = true;
    return;
  }
  CGameConfig& config = m_host.GetConfig();
  if (!launcher::IsGameAddress(url, config.gameheader)) return;
  m_bHandedOff = true;
  if (!config.serverindexheader.empty())
    config.title = launcher::ComposeServerTitle(config.title, url, config.serverindexheader);
  m_host.SetGameUrl(url.c_str());
  cancel = true;
  OnOK();
}
