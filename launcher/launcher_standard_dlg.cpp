#include "launcher/launcher_standard_dlg.h"

#include "config/game_config.h"
#include "launcher/key_filters.h"
#include "launcher/translucent_dialog.h"
#include "os/application.h"
#include "os/message_box.h"

namespace {
constexpr os::Colour kKeyBlack = os::Rgb(0, 0, 0);

std::string PictureItem(int number, const char* look) {
  return "config/" + std::to_string(number) + "_" + look + ".png";
}
}  // namespace

CLauncherStandardDlg::CLauncherStandardDlg(ILauncherHost& host) : CStandardDialog(kKeyBlack), m_host(host) {}

CLauncherStandardDlg::~CLauncherStandardDlg() {
  // Controls first, while this window still exists.
  m_linkButtons.clear();
  m_browsers.clear();
}

bool CLauncherStandardDlg::OnInitDialog() {
  CStandardDialog::OnInitDialog();
  CTranslucentDialog* back = GetTranslucentDialog();
  if (!back) return false;
  const CGameConfig& config = m_host.GetConfig();
  SetText(config.title);
  back->SetText(config.title);
  for (std::size_t i = 0; i < config.links.size(); ++i) {
    const LinkEntry& link = config.links[i];
    // A link that cannot be made stops the rest; what was made stays.
    if (link.type >= 1 && link.type <= 3) {
      if (!AddLinkButton(link, static_cast<int>(i) + 1)) return false;
    } else if (link.type == 4) {
      if (!AddBrowser(link)) return false;
    }
  }
  return true;
}

bool CLauncherStandardDlg::AddLinkButton(const LinkEntry& link, int number) {
  CGameConfig& config = m_host.GetConfig();
  auto button = std::make_unique<CxSkinButton>();
  std::unique_ptr<os::Picture> normal;
  if (!config.LoadImage(PictureItem(number, "n"), normal)) return false;
  const os::Rect rect{link.x, link.y, link.x + normal->Width(), link.y + normal->Height()};
  if (!button->Create("", CxSkinButton::kStyleChild | CxSkinButton::kStyleVisible, rect, this,
                      kButtonIdBase + link.type))
    return false;
  std::unique_ptr<os::Picture> pushed;
  std::unique_ptr<os::Picture> hover;
  // A half-made button goes with `button`: the link is left without a control.
  if (!config.LoadImage(PictureItem(number, "d"), pushed)) return false;
  if (!config.LoadImage(PictureItem(number, "o"), hover)) return false;
  button->SetImages(std::move(normal), std::move(pushed), std::move(hover), CxSkinButton::kDrawUnscaled);
  button->SetLink(link.url);
  button->SetType(static_cast<std::uint8_t>(link.type));
  m_linkButtons.push_back(std::move(button));
  return true;
}

bool CLauncherStandardDlg::AddBrowser(const LinkEntry& link) {
  const os::Rect rect{link.x, link.y, link.x + link.width, link.y + link.height};
  m_rcLastBrowser = rect;
  const int id = kFirstBrowserId + static_cast<int>(m_browsers.size());
  auto browser = std::make_unique<CWebBrowserEx>();
  if (!browser->Create("", WS_CHILD | WS_VISIBLE, rect, this, id)) return false;
  CWebBrowserEx& b = *browser;
  m_browsers.push_back(std::move(browser));
  // Nothing of it shows until a real document has completed (the reveal).
  b.put_Width(0);
  b.put_Height(0);
  b.SetRedraw(false);
  b.ConnectController();
  b.put_Silent(true);
  // An empty game header makes every address the game's, the first one too: the login
  // browser then starts on about:blank, which hands it off at once.
  if (id == kFirstBrowserId && m_host.GetConfig().gameheader.empty()) b.Navigate("about:blank");
  else b.Navigate(GetStartUrl().empty() ? link.url : GetStartUrl());
  return true;
}

os::KeyRoute CLauncherStandardDlg::PreTranslateKeyDown(const os::KeyEvent& key) {
  return launcher::StandardDialogRoute(key);
}

void CLauncherStandardDlg::OnCommand(int controlId) {
  if (controlId == kMinimiseId) MinimisePair();
  else if (controlId == kCloseId) AskAndClose();
}

void CLauncherStandardDlg::MinimisePair() {
  Minimise();
  if (CTranslucentDialog* back = GetTranslucentDialog()) back->Minimise();
}

void CLauncherStandardDlg::AskAndClose() {
  const std::string caption = os::GetExecutableCaption();
  if (os::MessageBox(this, m_host.GetConfig().closeMsg, caption, os::mb::Question) == os::IDOK) OnOK();
}
