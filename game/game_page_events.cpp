// The game browser's completed documents: a document whose address holds the configured
// marker (maxheader) becomes the page that page functions are called in, and the page
// area is shown at its size; an address on the operator's LAN shows the top document.
#include "game/game_dialog.h"

namespace {
constexpr const char* kLanAddressPart = "192.168.1";
}  // namespace

// The page's process crashed again soon after being reloaded once: load the game anew.
void CGameDialog::OnPageProcessGone(int controlId) {
  if (controlId == kBrowserId && m_pBrowser) m_pBrowser->Refresh();
}

void CGameDialog::OnDocumentComplete(int controlId, const os::BrowserDocument& document) {
  if (controlId != kBrowserId || !m_pBrowser) return;
  // The first page of the game's own (not the blank one hosting starts with) lets the
  // GM chat page load.
  if (m_pChatWnd && document.top && document.url.rfind("about:", 0) != 0) m_pChatWnd->OnOwnerPageLoaded();
  const std::string& marker = m_host.GetConfig().maxheader;
  if (document.url.find(marker) != std::string::npos) {
    // Top page or frame: the document that completed is the one scripted from now on.
    m_page.AttachDocument(document);
    // Revealed at the size the page area has now: a document that completes in full
    // screen, or after the window was resized, must not take the first layout's size.
    const os::Rect area = m_pBrowser->GetRect();
    m_pBrowser->put_Width(area.Width());
    m_pBrowser->put_Height(area.Height());
    m_pBrowser->SetRedraw(true);
    if (CxSkinButton* reload = FindButtonByType(kTypeReload)) reload->Enable(true);
  } else if (document.url.find(kLanAddressPart) != std::string::npos) {
    m_page.AttachDocument(m_pBrowser->get_Document());
    m_pBrowser->SetRedraw(true);
  }
}
