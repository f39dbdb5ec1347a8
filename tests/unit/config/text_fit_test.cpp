// UTF-8 validation, which decides whether config/cg.txt is converted from GB18030, and
// the cut of texts to their fields' widths, counted in GB18030 bytes.
#include <gtest/gtest.h>

#include "config/text_fit.h"
#include "config/utf8_text.h"
#include "repeat_text.h"

namespace {

TEST(IsValidUtf8, AcceptsWellFormedAndRejectsMalformedText) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("plain ascii"));
  EXPECT_TRUE(IsValidUtf8("神域传说 \xF0\x9F\x98\x80"));
  for (const char* bad : {"\xC9\xF1",           // GB18030 "神"
                          "\xC0\x80",           // overlong NUL
                          "\xE0\x80\x80",       // overlong
                          "\xED\xA0\x80",       // surrogate
                          "\xF4\x90\x80\x80",   // beyond U+10FFFF
                          "\xE7\xA5",           // cut short
                          "\x80",               // stray continuation
                          "\xFF"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
  }
}

TEST(FitText, CountsGb18030BytesAndCutsAtAWholeCharacter) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t width;
    std::string kept;
  };
  const Case cases[] = {
      {"nothing fits a zero width", "abc", 0, ""},
      {"only the terminator fits a width of one", "abc", 1, ""},
      {"ASCII takes a byte a character", std::string(200, 'a'), 128, std::string(127, 'a')},
      {"an exact fit is kept whole", std::string(127, 'a'), 128, std::string(127, 'a')},
      // Two bytes a Chinese character: 63 of them in 127 bytes (42 if counted in UTF-8).
      {"a long Chinese title", Repeat("神", 70), 128, Repeat("神", 63)},
      {"a 40-character Chinese title fits whole", Repeat("神", 40), 128, Repeat("神", 40)},
      {"a 64-byte field keeps 31 Chinese characters", Repeat("神", 40), 64, Repeat("神", 31)},
      // "ab" and 神 take 4 bytes; 3 would end inside 神.
      {"mixed text cut inside a character", "ab神域", 4, "ab"},
      {"mixed text cut after a character", "ab神域", 5, "ab神"},
      {"mixed text cut before ASCII", "a神b域c", 5, "a神b"},
      // € (3 bytes of UTF-8) takes 2 in GB18030; À (2 of UTF-8) and U+20000 take 4.
      {"euro sign takes two bytes", "€€€", 5, "€€"},
      {"a Latin letter outside GBK takes four", "aÀ", 6, "aÀ"},
      {"a cut before a four-byte letter", "aÀ", 5, "a"},
      {"a character beyond the BMP takes four", "\xF0\xA0\x80\x80x", 5, "\xF0\xA0\x80\x80"},
      {"a character beyond the BMP does not fit three", "\xF0\xA0\x80\x80", 4, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FitText(c.text, c.width), c.kept) << c.name;
}

}  // namespace
