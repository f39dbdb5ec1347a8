/*
 * Writes the demo package's configuration text section by section: global settings, launcher
 * links, menus, pictures, then game buttons. Positions come from the skin's layout constants and
 * picture numbers from the style sheet passed in, so the text fits only the pictures drawn with
 * that same sheet. The kButtons table supplies the button rows, and the platform port goes into
 * the site address that the links share.
 */
#include "ini_text.h"

#include <sstream>

namespace {

struct GameButton {
  int type;
  // Key of a piece in the style sheet; IndexOf turns it into the number written as image.
  const char* picture;
  // Two rows may share a place: maximise and restore both stand at -57.
  int x;
  const char* title;
  const char* url;  // "" or a path on the loopback platform
  const char* tips;
  int shortCut;
};

// The first button is the close button: the GM chat window takes its close button
// from the first entry too. Negative x counts from the window's right edge.
const GameButton kButtons[] = {
    {5, "close", -30, "", "", "关闭游戏", 0},
    {6, "maximise", -57, "", "", "最大化", 0},
    {10, "restore", -57, "", "", "还原", 0},
    {7, "minimise", -84, "", "", "最小化", 0},
    {8, "tray", -111, "", "", "隐藏到托盘 (Alt+D)", 9},
    {11, "fullscreen", -138, "", "", "全屏 (F11)", 11},
    {15, "reload", -165, "", "", "刷新游戏", 0},
    {16, "clearcache", -192, "", "", "清除缓存", 0},
    {1, "text", -258, "官网", "/", "打开官方网站", 0},
    {12, "text", -322, "充值", "/pay", "打开充值页面", 0},
    {18, "text", -386, "锁定", "", "", 0},
    {14, "chat", -480, "GM", "", "联系客服", 0},
    {13, "anchor", skin::kUserNameRight, "", "", "", 0},
};

}  // namespace

std::string BuildIniText(const DemoOptions& options, const skin::StyleSheet& sheet) {
  using namespace skin;
  // Put before each path below, so a new port moves the login page, the site link, urlplatform and
  // the button links together.
  const std::string site = "http://127.0.0.1:" + std::to_string(options.platformPort);
  std::ostringstream ini;
  const int buttonCount = static_cast<int>(std::size(kButtons));
  ini << "; Demo skin of the game client: dark red and gold.\n"
      << "[global]\n"
      << "title=神域传说\n"
      << "closeMsg=确定要退出游戏吗？\n"
      << "clearFlashTitle=清除缓存\n"
      << "clearFlashMsg=确定要清除浏览器缓存吗？游戏页面将重新载入。\n"
      << "notityTitle=神域传说\n"
      << "notifyCloseTitle=神域传说\n"
      << "titleColor=" << kTitleColour << "\n"
      << "loginCenterColor=" << kTitleColour << "\n"
      << "minGameWidth=1024\n"
      << "minGameHeight=640\n"
      << "htmlHeadHeight=" << kStripHeight << "\n"
      << "logx=" << kLogo.x << "\nlogy=" << kLogo.y << "\n"
      << "titlex=" << kTitle.x << "\ntitley=" << kTitle.y << "\n"
      << "titleWidth=" << kTitle.w << "\ntitleHeight=" << kTitle.h << "\n";
  // The order matters: the position in this list, counted from 1, becomes the number in the key,
  // so edgeTopLeft is edgeImage1 and edgeBottomRight is edgeImage8.
  const char* edges[] = {"edgeTopLeft", "edgeTop",        "edgeTopRight", "edgeLeft",
                         "edgeRight",   "edgeBottomLeft", "edgeBottom",   "edgeBottomRight"};
  for (int i = 0; i < 8; ++i) ini << "edgeImage" << i + 1 << "=" << sheet.IndexOf(edges[i]) << "\n";
  // linkCount and menuCount are written by hand and must be changed along with the [link] and
  // [menu] sections below; picCount and gameButtonCount follow their tables. An empty firstUrl
  // still writes its key, with no value.
  ini << "gameheader=/game/play?\n"
      << "serverindexheader=server=\n"
      << "maxheader=/game/\n"
      << "urlplatform=" << site << "/api/platform\n"
      << "platform=demo\n"
      << "gkey=g7\n"
      << "skey=s1\n"
      << "sign=demo-signing-key\n"
      << "firstUrl=" << options.firstUrl << "\n"
      << "linkCount=4\n"
      << "menuCount=2\n"
      << "picCount=" << sheet.pieces.size() << "\n"
      << "gameButtonCount=" << buttonCount << "\n\n";

  // Launcher: the login page's browser, then the site, minimise and close buttons
  // (their pictures are config/<n>_n.png, _d.png and _o.png).
  ini << "[link1]\ntype=4\nurl=" << site << "/login\n"
      << "x=" << kBrowser.x << "\ny=" << kBrowser.y << "\nwidth=" << kBrowser.w << "\nheight=" << kBrowser.h << "\n\n"
      << "[link2]\ntype=1\nurl=" << site << "/\nx=" << kSiteButton.x << "\ny=" << kSiteButton.y << "\n\n"
      << "[link3]\ntype=2\nx=" << kMinimiseButton.x << "\ny=" << kMinimiseButton.y << "\n\n"
      << "[link4]\ntype=3\nx=" << kCloseButton.x << "\ny=" << kCloseButton.y << "\n\n";

  ini << "[menu1]\ntitle=清除缓存\ntype=2\nshortCut=6\n\n"
      << "[menu2]\ntitle=全屏\ntype=3\nshortCut=12\n\n";

  // Sections are numbered from 1 in the order of sheet.pieces, so the first piece becomes
  // [gamePic1]. Its key is written on a line starting with ";" as a note for the reader.
  for (std::size_t i = 0; i < sheet.pieces.size(); ++i) {
    const Piece& piece = sheet.pieces[i];
    // A piece with an interval above 0 is written with a count of 3, any other with 1.
    ini << "[gamePic" << i + 1 << "]\n; " << piece.key << "\nx=" << piece.x << "\ny=" << piece.y
        << "\nwidth=" << piece.w << "\nheight=" << piece.h << "\ninterval=" << piece.interval
        << "\ncount=" << (piece.interval > 0 ? 3 : 1) << "\n\n";
  }

  for (int i = 0; i < buttonCount; ++i) {
    const GameButton& b = kButtons[i];
    // Centres a height of 20 in the strip, in whole pixels: a strip of 37 would give 8.
    const int y = (kStripHeight - 20) / 2;
    ini << "[gamebutton" << i + 1 << "]\ntype=" << b.type << "\nimage=" << sheet.IndexOf(b.picture) << "\nx=" << b.x
        << "\ny=" << y << "\ncolor=" << kTitleColour << "\nshortCut=" << b.shortCut << "\n";
    // Empty texts leave their key out altogether: the close button gets tips but neither title nor
    // url, while the "/pay" button gets all three, its url being the site address followed by that
    // path.
    if (*b.title != '\0') ini << "title=" << b.title << "\n";
    if (*b.url != '\0') ini << "url=" << site << b.url << "\n";
    if (*b.tips != '\0') ini << "tips=" << b.tips << "\n";
    ini << "\n";
  }
  return ini.str();
}
