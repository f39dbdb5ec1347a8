// The game window's initialisation: it covers the work area, cuts its frame out of
// config/style.png, asks for the names, creates the browser on the game page, the
// buttons, the logo and the title area, then maximises and lays itself out. A step that
// fails leaves the window open with what was done so far.
#include <algorithm>
#include <string>
#include <vector>

#include "config/cut_bitmap.h"
#include "game/game_dialog.h"
#include "os/application.h"

os::BrowserOptions CGameDialog::BrowserOptionsFor(const CGameConfig& config,
                                                  const std::vector<std::string>& webglNotice) {
  os::BrowserOptions options;
  options.scriptBridge = true;
  options.bridgeAddressPart = config.maxheader;
  options.webglNotice = webglNotice;  // a 3D game without WebGL says so instead of staying black
  return options;
}

bool CGameDialog::OnInitDialog() {
  CGameConfig& config = m_host.GetConfig();
  m_fontTitle = os::Font::Gui();
  m_fontTitle.bold = true;

  RegisterHotKey();
  const os::Rect work = os::GetWorkArea();
  SetRect(work);
  m_nMinHeight = std::min(config.minGameHeight, work.Height());
  m_nMinWidth = std::min(config.minGameWidth, work.Width());
  SetText(config.title);

  std::unique_ptr<os::Picture> style;
  if (!config.LoadImage(CGameConfig::kStyleItem, style)) return false;

  StartLookups();  // the server key, the account name, the title, the server name

  CutEdges(*style);
  m_nHtmlHeadHeight = config.htmlHeadHeight;

  m_pBrowser = std::make_unique<CWebBrowserEx>();
  m_rcBrowser = {m_edges.W(4), m_edges.H(2), work.Width() - m_edges.W(5), work.Height() - m_edges.H(7)};
  if (!m_pBrowser->Create("", WS_CHILD | WS_VISIBLE, m_rcBrowser, this, kBrowserId,
                          BrowserOptionsFor(config, m_host.WebglNotice()))) {
    m_pBrowser.reset();
    return false;
  }
  // Nothing of the page shows until a real document has completed (no white flash).
  m_pBrowser->put_Width(0);
  m_pBrowser->put_Height(0);
  m_pBrowser->SetRedraw(false);
  m_pBrowser->Navigate("about:blank");
  m_pBrowser->SetExternal(m_pCallback.get());
  m_pBrowser->ConnectController();
  m_pBrowser->put_Silent(true);
  m_pBrowser->Navigate(m_szGameUrl);
  m_pBrowser->LeaveOnClose(m_host.GetLeavingPages());

  if (!CreateButtons(*style)) return false;
  style.reset();  // every cut is made
  if (!CreateLogo()) return false;

  m_rcTitle = os::Rect{config.titlex, config.titley, config.titlex + config.titleWidth,
                       config.titley + config.titleHeight};
  m_crTitle = config.titleColor;

  BindFunctionKeys();
  m_bInitialized = true;
  MaximizeToWorkArea();
  LayoutControls();

  CreateChatWindow();
  return true;
}

void CGameDialog::CutEdges(const os::Picture& style) {
  const CGameConfig& config = m_host.GetConfig();
  for (std::size_t i = 0; i < 8; ++i) {
    const int index = i < config.edgeImages.size() ? config.edgeImages[i] - 1 : -1;
    // An edge that names no picture stays empty (0 x 0).
    if (index < 0 || index >= static_cast<int>(config.gamePics.size())) continue;
    const GamePicEntry& pic = config.gamePics[static_cast<std::size_t>(index)];
    m_edges.width[i] = pic.width;
    m_edges.height[i] = pic.height;
    m_hEdge[i] = CutBitmap(style, pic.x, pic.y, pic.width, pic.height);
  }
}

bool CGameDialog::CreateButtons(const os::Picture& style) {
  const CGameConfig& config = m_host.GetConfig();
  for (std::size_t i = 0; i < config.gameButtons.size(); ++i) {
    const GameButtonEntry& entry = config.gameButtons[i];
    const int k = entry.image - 1;
    if (k < 0 || k >= static_cast<int>(config.gamePics.size())) continue;  // no picture: no button
    if (!CreateButton(entry, static_cast<int>(i), style)) return false;
  }
  return true;
}

bool CGameDialog::CreateButton(const GameButtonEntry& entry, int index, const os::Picture& style) {
  const CGameConfig& config = m_host.GetConfig();
  const GamePicEntry& pic = config.gamePics[static_cast<std::size_t>(entry.image - 1)];
  const os::Rect work = os::GetWorkArea();
  // Provisional place; LayoutControls puts every button where it belongs.
  int left = work.right + entry.x;
  if (entry.type == kTypeUserNameAnchor) {
    left = entry.x;
    m_nUserNameRight = entry.x;
    m_bHasUserNameAnchor = true;
  }
  const int top = work.top + entry.y;
  const os::Rect rect = os::Rect::FromXYWH(left, top, pic.width, pic.height);

  auto button = std::make_unique<CxSkinButton>();
  if (!button->Create(entry.title, CxSkinButton::kStyleChild | CxSkinButton::kStyleVisible, rect, this,
                      kButtonIdBase + entry.type))
    return false;
  const int step = pic.height + pic.interval;
  auto normal = CutBitmap(style, pic.x, pic.y, pic.width, pic.height);
  auto pushed = CutBitmap(style, pic.x, pic.y + step, pic.width, pic.height);
  auto hover = CutBitmap(style, pic.x, pic.y + 2 * step, pic.width, pic.height);
  button->SetType(static_cast<std::uint8_t>(entry.type));
  if (entry.type == kTypeCheckBox && !m_pCheckBox) {
    // One check box, beside the first button that asks for it.
    m_pCheckBox = std::make_unique<os::CheckBox>();
    if (!m_pCheckBox->CreateChild(*this, os::Rect{left - 20, top, left - 5, top + rect.Height()}, kCheckBoxId))
      m_pCheckBox.reset();
  }
  const bool hidden = entry.type == kTypeUserNameAnchor || entry.type == kTypeChat;
  button->SetImages(std::move(normal), std::move(pushed), std::move(hover),
                    hidden ? CxSkinButton::kDrawStretched : CxSkinButton::kDrawUnscaled);
  if (hidden) button->Hide();
  if (entry.type == kTypeLink || entry.type == kTypeScriptLink) button->SetLink(entry.url);
  if (!entry.tips.empty()) button->SetToolTip(entry.tips);
  button->SetCaptionColor(entry.color);
  button->SetIndex(index);
  m_buttons.push_back(std::move(button));
  return true;
}

bool CGameDialog::CreateLogo() {
  CGameConfig& config = m_host.GetConfig();
  std::unique_ptr<os::Picture> logo;
  if (!config.LoadImage(CGameConfig::kLogoItem, logo)) return false;
  const os::Rect rect = os::Rect::FromXYWH(config.logx, config.logy, logo->Width(), logo->Height());
  if (m_logo.CreateChild(*this, rect, kLogoId)) m_logo.SetPicture(std::move(logo));
  return true;
}
