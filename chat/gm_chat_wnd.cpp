// The GM chat window's creation, its close command and its Enter flag. Creation builds
// what it can: without the style picture the window stays empty, without a close button
// entry it has no close button, and a failed browser leaves it without a page.
#include "chat/gm_chat_wnd.h"

#include "config/cut_bitmap.h"
#include "platform/platform_requests.h"

namespace {
constexpr int kHalfBorder = CGmChatWnd::kChatBorder / 2;
}  // namespace

CGmChatWnd::CGmChatWnd(IChatWindowOwner& owner, GameDialogCallback::GameDialogLocator getGameDialog)
    : m_pCallback(std::make_unique<GameDialogCallback>(std::move(getGameDialog))), m_owner(owner) {}

CGmChatWnd::~CGmChatWnd() {
  // The page must not call back while the window goes; children go before the window.
  if (m_pBrowser) m_pBrowser->SetExternal(nullptr);
  m_pCloseButton.reset();
  m_pBrowser.reset();
  Destroy();
}

bool CGmChatWnd::Create(os::Window& owner, os::Point topLeft) {
  if (IsCreated()) return false;
  const os::Size size = WindowSize();
  if (!CreateTopLevel(&owner, os::Rect::FromXYWH(topLeft.x, topLeft.y, size.cx, size.cy))) return false;
  m_ptPlace = topLeft;
  std::unique_ptr<os::Picture> style;
  if (!m_owner.GetConfig().LoadImage(CGameConfig::kStyleItem, style)) return true;
  if (!CreateCloseButton(*style)) return true;
  if (!CreateBrowser()) return true;
  RequestChatAddress();
  return true;
}

// The close button is made like the game window's buttons from the first gamebutton
// entry, unscaled; only a type-5 entry sends the command this window handles (185).
// Without a first entry, or when it names no picture, the window has no close button
// and creation goes on; false when the button's window cannot be made.
bool CGmChatWnd::CreateCloseButton(const os::Picture& style) {
  const CGameConfig& config = m_owner.GetConfig();
  if (config.gameButtons.empty()) return true;
  const GameButtonEntry& entry = config.gameButtons.front();
  const int k = entry.image - 1;
  if (k < 0 || k >= static_cast<int>(config.gamePics.size())) return true;
  const GamePicEntry& pic = config.gamePics[static_cast<std::size_t>(k)];
  const os::Rect rect =
      os::Rect::FromXYWH(kChatWidth + entry.x - kHalfBorder, kHalfBorder + entry.y, pic.width, pic.height);
  m_pCloseButton = std::make_unique<CxSkinButton>();
  if (!m_pCloseButton->Create(entry.title, CxSkinButton::kStyleChild | CxSkinButton::kStyleVisible, rect, this,
                              kButtonIdBase + entry.type)) {
    m_pCloseButton.reset();
    return false;
  }
  const int step = pic.height + pic.interval;
  m_pCloseButton->SetType(static_cast<std::uint8_t>(entry.type));
  m_pCloseButton->SetImages(CutBitmap(style, pic.x, pic.y, pic.width, pic.height),
                            CutBitmap(style, pic.x, pic.y + step, pic.width, pic.height),
                            CutBitmap(style, pic.x, pic.y + 2 * step, pic.width, pic.height),
                            CxSkinButton::kDrawUnscaled);
  return true;
}

bool CGmChatWnd::CreateBrowser() {
  m_pBrowser = std::make_unique<CWebBrowserEx>();
  m_rcBrowser = {kHalfBorder, kHalfBorder + kHeaderHeight, kChatWidth + 2, kChatHeight + 28};
  os::BrowserOptions options;
  options.scriptBridge = true;
  options.bridgeAddressPart = m_owner.GetConfig().maxheader;
  if (!m_pBrowser->Create("", WS_CHILD | WS_VISIBLE, m_rcBrowser, this, kBrowserId, options)) {
    m_pBrowser.reset();
    return false;
  }
  m_pBrowser->LeaveOnClose(m_owner.GetLeavingPages());
  return true;
}

// The chat page's address: the signed type-2 request; the GUI thread does not wait.
void CGmChatWnd::RequestChatAddress() {
  const CGameConfig& config = m_owner.GetConfig();
  const PlatformFields fields{config.urlplatform, config.platform, config.gkey, config.skey, config.sign};
  m_addressRequest.Start(GsChatRequest(fields), [this](const CFetchReply& reply) { OnChatAddress(FieldOf(reply)); });
}

// The chat page loads once the game page has (OnOwnerPageLoaded): the two share a web
// process and the game page is what the player waits for. A game page that never
// completes holds the chat page back kChatPageWaitMs at most.
void CGmChatWnd::OnChatAddress(const std::optional<std::string>& address) {
  if (!address || address->empty() || !m_pBrowser) return;  // no page: the browser stays empty
  m_szChatUrl = *address;
  if (m_bOwnerPageLoaded) {
    LoadChatPage();
    return;
  }
  m_chatPageWait.Start(kChatPageWaitMs, [this] { LoadChatPage(); });
}

void CGmChatWnd::OnOwnerPageLoaded() {
  m_bOwnerPageLoaded = true;
  if (m_chatPageWait.IsRunning()) LoadChatPage();
}

// Runs once: at the address when the game page has loaded, else from the wait, which
// the game page's load cuts short.
void CGmChatWnd::LoadChatPage() {
  m_chatPageWait.Stop();
  m_pBrowser->Navigate("about:blank");
  m_pBrowser->SetExternal(m_pCallback.get());
  m_pBrowser->ConnectController();
  m_pBrowser->put_Silent(true);
  m_pBrowser->Navigate(m_szChatUrl);
}

// The desktop may report a hidden window somewhere it never was (the GTK layer hears of a
// realised, never mapped window at the origin); only moves made while shown count.
void CGmChatWnd::OnMove(os::Point topLeft) {
  if (IsVisible()) m_ptPlace = topLeft;
}

void CGmChatWnd::ShowAtItsPlace() {
  if (GetScreenRect().TopLeft() != m_ptPlace) MoveTo(m_ptPlace);
  Show();
}

void CGmChatWnd::SetLayeredAttributes(os::Colour, int, unsigned) {}

void CGmChatWnd::OnCommand(int controlId) {
  if (controlId == kCloseCommand) m_owner.HideChatWindow();
}

// The desktop's close request hides the window, as its close button does.
void CGmChatWnd::OnClose() { m_owner.HideChatWindow(); }

os::KeyRoute CGmChatWnd::PreTranslateKeyDown(const os::KeyEvent& key) {
  if (key.vk == os::vk::Return) m_bEnterPressed = true;
  return os::KeyRoute::PassOn;  // the key goes on to the page
}

bool CGmChatWnd::TakeEnterPressed() {
  const bool pressed = m_bEnterPressed;
  m_bEnterPressed = false;
  return pressed;
}
