// The chat page's side of the GM chat window: its completed documents, and the two
// window.external calls the game window hands on. getGsName puts the game master's name
// on the window's caption and on the game window's chat button, widened to fit and
// shown; getNewMsg makes that button blink.
#include "chat/gm_chat_wnd.h"
#include "config/text_fit.h"
#include "config/utf8_text.h"
#include "os/font_metrics.h"

namespace {
constexpr std::size_t kNameWidth = 256;
}  // namespace

void CGmChatWnd::OnDocumentComplete(int controlId, const os::BrowserDocument&) {
  if (controlId != kBrowserId || !m_pBrowser) return;
  m_page.AttachDocument(m_pBrowser->get_Document());
  m_pBrowser->Show();
}

void CGmChatWnd::OnScriptCall(DISPID id, const DispParams& params) {
  if (id == DISPID_GETGSNAME)
    OnGsName(params);
  else if (id == DISPID_GETNEWMSG)
    m_owner.StartChatBlink();
}

void CGmChatWnd::OnGsName(const DispParams& params) {
  // Only a string names the game master; anything else is ignored.
  if (params.cArgs() == 0 || params.ScriptArg(0).vt != VT_BSTR) return;
  const std::string& name = params.ScriptArg(0).bstrVal;
  const std::string text = FitText(name, kNameWidth);
  SetText(text);
  Invalidate();

  CxSkinButton* button = m_owner.GetChatButton();
  if (!button) return;
  button->SetText(text);
  // Room for the name in the widest characters of the desktop's font, keeping the
  // button's right edge where it is.
  const int width = os::MaxCharWidth(os::Font::Gui()) * static_cast<int>(Utf16Units(name));
  auto& buttons = m_owner.GetConfig().gameButtons;
  const auto index = static_cast<std::size_t>(button->GetIndex());
  if (index < buttons.size()) {
    GameButtonEntry& entry = buttons[index];
    entry.x += entry.picWidth - width;
    entry.picWidth = width;
  }
  // In full screen the page has the whole screen: leaving it shows the button and lays
  // the chrome out with the new width.
  if (m_owner.InFullScreenMode()) return;
  button->Show();
  m_owner.LayoutControls();
}
