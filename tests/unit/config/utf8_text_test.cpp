// The one UTF-8 reader: well-formed characters, ill-formed starts read as U+FFFD over
// their maximal subpart, and the UTF-16 count built on it.
#include <gtest/gtest.h>

#include <string>

#include "config/utf8_text.h"

namespace {

TEST(Utf8Text, DecodesTheCharacterTheTextStartsWith) {
  struct Case {
    std::string text;
    char32_t code;
    std::size_t length;
    bool wellFormed;
  };
  const Case cases[] = {
      {"a", U'a', 1, true},
      {"\xC3\xA9x", U'é', 2, true},
      {"神域", U'神', 3, true},
      {"\xF0\x9F\x98\x80", 0x1F600, 4, true},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
      // Ill formed: U+FFFD over the maximal subpart.
      {"\x80", 0xFFFD, 1, false},          // a lone continuation byte
      {"\xC0\x80", 0xFFFD, 1, false},      // overlong: C0 never starts a character
      {"\xE0\x80\x80", 0xFFFD, 1, false},  // overlong three-byte form
      {"\xED\xA0\x80", 0xFFFD, 1, false},  // a surrogate
      {"\xF4\x90\x80\x80", 0xFFFD, 1, false},  // above U+10FFFF
      {"\xE4\xB8", 0xFFFD, 2, false},      // cut short: the lead and its one good trail
      {"\xF0\x9F\x98x", 0xFFFD, 3, false},
      {"\xFF", 0xFFFD, 1, false},
  };
  for (const Case& c : cases) {
    const Utf8Character character = DecodeUtf8(c.text);
    EXPECT_EQ(character.code, c.code) << testing::PrintToString(c.text);
    EXPECT_EQ(character.length, c.length) << testing::PrintToString(c.text);
    EXPECT_EQ(character.wellFormed, c.wellFormed) << testing::PrintToString(c.text);
  }
}

TEST(Utf8Text, CountsUtf16UnitsAndWritesCharactersBack) {
  EXPECT_EQ(Utf16Units(""), 0u);
  EXPECT_EQ(Utf16Units("客服小美a"), 5u);
  EXPECT_EQ(Utf16Units("\xF0\x9F\x98\x80!"), 3u) << "beyond U+FFFF: two units";
  EXPECT_EQ(Utf16Units("\xE4\xB8" "a"), 2u) << "an ill-formed part counts as one U+FFFD";
  std::string written;
  for (char32_t code : {U'a', U'é', U'神', char32_t{0x1F600}}) AppendUtf8(written, code);
  EXPECT_EQ(written, "a\xC3\xA9神\xF0\x9F\x98\x80");
}

}  // namespace
