// UTF-8 validation, which decides whether config/cg.txt is converted from GB18030.
#include <gtest/gtest.h>

#include "config/text_fit.h"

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

TEST(FitText, ZeroWidthHoldsNothing) { EXPECT_EQ(FitText("abc", 0), ""); EXPECT_EQ(FitText("abc", 1), ""); }

}  // namespace
