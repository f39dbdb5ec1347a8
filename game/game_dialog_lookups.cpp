// The game window's account and server names. The server key comes from the game
// address at once; the two platform requests run off the GUI thread and their answers
// are applied here as they come back (the account name first). A failed request leaves
// its fields as they were.
#include "config/text_fit.h"
#include "game/game_dialog.h"
#include "platform/server_key.h"

void CGameDialog::StartLookups() {
  CGameConfig& config = m_host.GetConfig();
  // The server key: "s" and the text between "skey=" and the next "&" of the address;
  // the configured key stays when the address has none.
  std::string serverNumber;
  if (const std::optional<std::string> number = FindServerNumber(m_szGameUrl)) {
    serverNumber = *number;
    config.skey = "s" + serverNumber;
  }
  m_szTitle = FitText(config.title, kTitleLineWidth);
  m_szTitleBeforeServer = m_szTitle;

  PlatformFields fields{config.urlplatform, config.platform, config.gkey, config.skey, config.sign};
  m_lookups.Start(
      fields, serverNumber, [this](const std::optional<std::string>& name) { OnUserName(name); },
      [this](const std::optional<std::string>& name) { OnServerName(name); });
}

void CGameDialog::OnUserName(const std::optional<std::string>& name) {
  if (name) {
    m_szUserName = *name;
    Invalidate();
  }
  if (!m_lookups.IsPending()) ShowWhenReady();
}

void CGameDialog::OnServerName(const std::optional<std::string>& name) {
  if (name) {
    m_szServerName = *name;
    // Page script may have set its own title line meanwhile; that one stays.
    if (m_szTitle == m_szTitleBeforeServer) m_szTitle = FitText(m_szTitleBeforeServer + *name, kTitleLineWidth);
    Invalidate();
  }
  ShowWhenReady();
}
