// CGameConfig, record side: reading the INI store into the record and its lists.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "config/game_config.h"
#include "config/text_fit.h"

namespace {

constexpr const char* kGlobal = "global";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// atoi: leading white space, an optional sign, then decimal digits; anything else ends
// the number. Out-of-range values saturate instead of overflowing.
int ToInt(const char* text) {
  while (IsSpace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  std::int64_t value = 0;
  constexpr std::int64_t kLimit = std::int64_t{INT32_MAX} + 1;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int>(value);
}

std::string SectionName(const char* kind, int n) { return kind + std::to_string(n); }

// A list of numbered sections ("link1", "link2", ...): `count` entries, at most
// kMaxSectionCount; a missing section is an entry of defaults, a present one is filled
// by read(section, entry).
template <typename Entry, typename Read>
void ReadSectionList(const CSimpleIniA& ini, const char* kind, int count, std::vector<Entry>& list, Read read) {
  count = std::min(count, CGameConfig::kMaxSectionCount);
  list.clear();
  list.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
  for (int n = 1; n <= count; ++n) {
    const std::string section = SectionName(kind, n);
    Entry entry;
    if (ini.GetSection(section.c_str()) != nullptr) read(section.c_str(), entry);
    list.push_back(std::move(entry));
  }
}

// "on" or "off" in any case (1 and 0 too); anything else, "auto" included, is Auto.
os::WebglChoice WebglChoiceOf(std::string value) {
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (value == "on" || value == "1") return os::WebglChoice::On;
  if (value == "off" || value == "0") return os::WebglChoice::Off;
  return os::WebglChoice::Auto;
}

}  // namespace

const char* CGameConfig::GetString(const char* section, const char* key, const char* def) const {
  return m_ini.GetValue(section, key, def);
}

int CGameConfig::GetInt(const char* section, const char* key, int def) const {
  const char* value = m_ini.GetValue(section, key, nullptr);
  return value == nullptr ? def : ToInt(value);
}

bool CGameConfig::Parse() {
  auto text = [this](const char* key, std::size_t width) { return FitText(GetString(kGlobal, key, ""), width); };
  auto number = [this](const char* key, int def) { return GetInt(kGlobal, key, def); };
  auto colour = [this](const char* key) { return static_cast<os::Colour>(GetInt(kGlobal, key, 16777215)); };

  gameheader = text("gameheader", Width::gameheader);
  links.clear();
  const int linkCount = number("linkCount", 0);

  left = number("left", 0);
  right = number("right", 0);
  top = number("top", 0);
  bottom = number("bottom", 0);
  topLeftImage = number("topLeftImage", 0);
  topRightImage = number("topRightImage", 0);
  bottomLeftImage = number("bottomLeftImage", 0);
  bottomRight = number("bottomRight", 0);
  topImage = number("topImage", 0);
  leftImage = number("leftImage", 0);
  htmlHeadHeight = number("htmlHeadHeight", 0);
  minGameWidth = number("minGameWidth", 800);
  minGameHeight = number("minGameHeight", 600);

  urlplatform = text("urlplatform", Width::urlplatform);
  platform = text("platform", Width::platform);
  gkey = text("gkey", Width::gkey);
  skey = text("skey", Width::skey);
  sign = text("sign", Width::sign);
  maxheader = text("maxheader", Width::maxheader);
  serverindexheader = text("serverindexheader", Width::serverindexheader);
  webgl = WebglChoiceOf(GetString(kGlobal, "webgl", ""));

  edgeImages.clear();
  for (int i = 1; i <= 8; ++i) edgeImages.push_back(number(SectionName("edgeImage", i).c_str(), 9));

  titleColor = colour("titleColor");
  loginCenterColor = colour("loginCenterColor");

  title = text("title", Width::title);
  firstUrl = text("firstUrl", Width::firstUrl);
  notityTitle = text("notityTitle", Width::notityTitle);
  notifyCloseTitle = text("notifyCloseTitle", Width::notifyCloseTitle);
  clearFlashTitle = text("clearFlashTitle", Width::clearFlashTitle);
  clearFlashMsg = text("clearFlashMsg", Width::clearFlashMsg);
  closeMsg = text("closeMsg", Width::closeMsg);
  versionUrl = text("versionUrl", Width::versionUrl);
  exeUrl = text("exeUrl", Width::exeUrl);
  server = text("server", Width::server);
  version = text("version", Width::version);

  port = number("port", 80);
  const int menuCount = number("menuCount", 0);
  logx = number("logx", 0);
  logy = number("logy", 0);
  titlex = number("titlex", 0);
  titley = number("titley", 0);
  titleWidth = number("titleWidth", 0);
  titleHeight = number("titleHeight", 0);

  if (linkCount < 1) return false;

  ReadSectionList(m_ini, "link", linkCount, links, [this](const char* s, LinkEntry& entry) {
    entry.url = FitText(GetString(s, "url", "_blank"), LinkEntry::Width::url);
    entry.x = GetInt(s, "x", 0);
    entry.y = GetInt(s, "y", 0);
    entry.width = GetInt(s, "width", 0);
    entry.height = GetInt(s, "height", 0);
    entry.type = GetInt(s, "type", 0);
  });
  ReadSectionList(m_ini, "menu", menuCount, menus, [this](const char* s, MenuEntry& entry) {
    entry.title = FitText(GetString(s, "title", ""), MenuEntry::Width::title);
    entry.type = GetInt(s, "type", 0);
    entry.shortCut = GetInt(s, "shortCut", 0);
  });
  ReadSectionList(m_ini, "gamePic", number("picCount", 0), gamePics, [this](const char* s, GamePicEntry& entry) {
    entry.x = GetInt(s, "x", 0);
    entry.y = GetInt(s, "y", 0);
    entry.width = GetInt(s, "width", 0);
    entry.height = GetInt(s, "height", 0);
    entry.interval = GetInt(s, "interval", 0);
    entry.count = GetInt(s, "count", 0);
  });
  ReadSectionList(m_ini, "gamebutton", number("gameButtonCount", 0), gameButtons,
                  [this](const char* s, GameButtonEntry& entry) {
                    entry.x = GetInt(s, "x", 0);
                    entry.y = GetInt(s, "y", 0);
                    entry.type = GetInt(s, "type", 0);
                    entry.image = GetInt(s, "image", 0);
                    entry.shortCut = GetInt(s, "shortCut", 0);
                    entry.title = FitText(GetString(s, "title", ""), GameButtonEntry::Width::title);
                    entry.url = FitText(GetString(s, "url", ""), GameButtonEntry::Width::url);
                    entry.tips = FitText(GetString(s, "tips", ""), GameButtonEntry::Width::tips);
                    entry.color = static_cast<os::Colour>(GetInt(s, "color", 16777215));
                    // An image that names no picture leaves the size 0; the game window skips it.
                    if (entry.image >= 1 && static_cast<std::size_t>(entry.image) <= gamePics.size()) {
                      const GamePicEntry& picture = gamePics[static_cast<std::size_t>(entry.image) - 1];
                      entry.picWidth = picture.width;
                      entry.picHeight = picture.height;
                    }
                  });
  return true;
}

