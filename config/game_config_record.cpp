// CGameConfig, record side: reading the INI store into the record and its lists.
#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "config/game_config.h"
#include "config/record_fields.h"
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

// Fills the record's fields from `section`; an absent key leaves the field's default.
template <typename Record, std::size_t N>
void ReadFields(const CGameConfig& ini, const char* section, const RecordField<Record> (&fields)[N], Record& record) {
  static const Record defaults{};
  for (const RecordField<Record>& field : fields) {
    if (field.use == FieldUse::Derived) continue;
    const char* key = field.key;
    std::visit(FieldVisitor{
                   [&](int Record::*m) { record.*m = ini.GetInt(section, key, defaults.*m); },
                   [&](os::Colour Record::*m) {
                     record.*m = static_cast<os::Colour>(ini.GetInt(section, key, static_cast<int>(defaults.*m)));
                   },
                   [&](std::string Record::*m) {
                     record.*m = FitText(ini.GetString(section, key, (defaults.*m).c_str()), field.width);
                   },
                   [&](WebglChoice Record::*m) { record.*m = WebglChoiceOf(ini.GetString(section, key, "")); },
               },
               field.member);
  }
}

// A list of numbered sections ("link1", "link2", ...): `count` entries, at most
// kMaxSectionCount; a missing section is an entry of defaults.
template <typename Entry, std::size_t N>
void ReadSectionList(const CGameConfig& ini, const CSimpleIniA& store, const char* kind, int count,
                     const RecordField<Entry> (&fields)[N], std::vector<Entry>& list) {
  count = std::min(count, CGameConfig::kMaxSectionCount);
  list.clear();
  list.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
  for (int n = 1; n <= count; ++n) {
    const std::string section = SectionName(kind, n);
    Entry entry;
    if (store.GetSection(section.c_str()) != nullptr) ReadFields(ini, section.c_str(), fields, entry);
    list.push_back(std::move(entry));
  }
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
  ReadFields(*this, kGlobal, kGlobalFields, static_cast<GlobalRecord&>(*this));
  edgeImages.clear();
  for (int i = 1; i <= 8; ++i) edgeImages.push_back(GetInt(kGlobal, SectionName("edgeImage", i).c_str(), 9));

  const int linkCount = GetInt(kGlobal, "linkCount", 0);
  links.clear();
  if (linkCount < 1) return false;

  ReadSectionList(*this, m_ini, "link", linkCount, kLinkFields, links);
  ReadSectionList(*this, m_ini, "menu", GetInt(kGlobal, "menuCount", 0), kMenuFields, menus);
  ReadSectionList(*this, m_ini, "gamePic", GetInt(kGlobal, "picCount", 0), kGamePicFields, gamePics);
  ReadSectionList(*this, m_ini, "gamebutton", GetInt(kGlobal, "gameButtonCount", 0), kGameButtonFields, gameButtons);
  // A button's picture size is its picture's; an image that names no picture leaves it
  // 0, and the game window skips the button.
  for (GameButtonEntry& button : gameButtons) {
    if (button.image >= 1 && static_cast<std::size_t>(button.image) <= gamePics.size()) {
      const GamePicEntry& picture = gamePics[static_cast<std::size_t>(button.image) - 1];
      button.picWidth = picture.width;
      button.picHeight = picture.height;
    }
  }
  return true;
}
