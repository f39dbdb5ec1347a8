// The configuration's field table: every field of each record once, with its INI key,
// its member and, for a text, its width. Parse reads the INI store by walking it and the
// package tool writes its JSON from it. A field's default is its member's initial value.
#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "config/config_entries.h"
#include "os/types.h"

enum class FieldUse {
  Read,     // read from its key
  Secret,   // read from its key; written out only as whether it is set
  Derived,  // no key: Parse sets it from other fields; the name is for the JSON
};

template <typename Record>
struct RecordField {
  using Member = std::variant<int Record::*, os::Colour Record::*, std::string Record::*, WebglChoice Record::*>;
  const char* key;
  Member member;
  std::size_t width = 0;  // texts: GB18030 bytes kept, terminator counted
  FieldUse use = FieldUse::Read;
};

// Calls the overload that takes the field's member type.
template <typename... Fs>
struct FieldVisitor : Fs... {
  using Fs::operator()...;
};
template <typename... Fs>
FieldVisitor(Fs...) -> FieldVisitor<Fs...>;

// Section "global", in storage order.
inline constexpr RecordField<GlobalRecord> kGlobalFields[] = {
    {"gameheader", &GlobalRecord::gameheader, 64},
    {"top", &GlobalRecord::top},
    {"left", &GlobalRecord::left},
    {"right", &GlobalRecord::right},
    {"bottom", &GlobalRecord::bottom},
    {"topLeftImage", &GlobalRecord::topLeftImage},
    {"topRightImage", &GlobalRecord::topRightImage},
    {"bottomLeftImage", &GlobalRecord::bottomLeftImage},
    {"bottomRight", &GlobalRecord::bottomRight},
    {"topImage", &GlobalRecord::topImage},
    {"leftImage", &GlobalRecord::leftImage},
    {"logx", &GlobalRecord::logx},
    {"logy", &GlobalRecord::logy},
    {"titlex", &GlobalRecord::titlex},
    {"titley", &GlobalRecord::titley},
    {"titleWidth", &GlobalRecord::titleWidth},
    {"titleHeight", &GlobalRecord::titleHeight},
    {"htmlHeadHeight", &GlobalRecord::htmlHeadHeight},
    {"title", &GlobalRecord::title, 128},  // as read; the launcher's composed title may be longer
    {"firstUrl", &GlobalRecord::firstUrl, 128},
    {"notityTitle", &GlobalRecord::notityTitle, 64},
    {"notifyCloseTitle", &GlobalRecord::notifyCloseTitle, 64},
    {"clearFlashTitle", &GlobalRecord::clearFlashTitle, 64},
    {"clearFlashMsg", &GlobalRecord::clearFlashMsg, 128},
    {"versionUrl", &GlobalRecord::versionUrl, 128},
    {"exeUrl", &GlobalRecord::exeUrl, 128},
    {"port", &GlobalRecord::port},
    {"server", &GlobalRecord::server, 64},
    {"version", &GlobalRecord::version, 64},
    {"closeMsg", &GlobalRecord::closeMsg, 64},
    {"titleColor", &GlobalRecord::titleColor},
    {"loginCenterColor", &GlobalRecord::loginCenterColor},
    {"minGameWidth", &GlobalRecord::minGameWidth},
    {"minGameHeight", &GlobalRecord::minGameHeight},
    {"urlplatform", &GlobalRecord::urlplatform, 255},
    {"platform", &GlobalRecord::platform, 255},
    {"gkey", &GlobalRecord::gkey, 255},
    {"skey", &GlobalRecord::skey, 255},
    {"sign", &GlobalRecord::sign, 255, FieldUse::Secret},
    {"maxheader", &GlobalRecord::maxheader, 255},
    {"serverindexheader", &GlobalRecord::serverindexheader, 255},
    {"webgl", &GlobalRecord::webgl},
};

// Sections "link%d".
inline constexpr RecordField<LinkEntry> kLinkFields[] = {
    {"url", &LinkEntry::url, 256},   {"x", &LinkEntry::x},           {"y", &LinkEntry::y},
    {"width", &LinkEntry::width},    {"height", &LinkEntry::height}, {"type", &LinkEntry::type},
};

// Sections "menu%d".
inline constexpr RecordField<MenuEntry> kMenuFields[] = {
    {"title", &MenuEntry::title, 32},
    {"type", &MenuEntry::type},
    {"shortCut", &MenuEntry::shortCut},
};

// Sections "gamePic%d".
inline constexpr RecordField<GamePicEntry> kGamePicFields[] = {
    {"x", &GamePicEntry::x},         {"y", &GamePicEntry::y},
    {"width", &GamePicEntry::width}, {"height", &GamePicEntry::height},
    {"interval", &GamePicEntry::interval}, {"count", &GamePicEntry::count},
};

// Sections "gamebutton%d".
inline constexpr RecordField<GameButtonEntry> kGameButtonFields[] = {
    {"x", &GameButtonEntry::x},
    {"y", &GameButtonEntry::y},
    {"type", &GameButtonEntry::type},
    {"image", &GameButtonEntry::image},
    {"color", &GameButtonEntry::color},
    {"shortCut", &GameButtonEntry::shortCut},
    {"title", &GameButtonEntry::title, 32},
    {"url", &GameButtonEntry::url, 256},
    {"tips", &GameButtonEntry::tips, 32},
    {"picWidth", &GameButtonEntry::picWidth, 0, FieldUse::Derived},
    {"picHeight", &GameButtonEntry::picHeight, 0, FieldUse::Derived},
};
