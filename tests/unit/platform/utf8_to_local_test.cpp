/*
 * Checks that Utf8ToLocal copies valid UTF-8 unchanged, puts U+FFFD in place of malformed bytes,
 * and cuts only between characters. Two limits apply together: the target's capacity in bytes and
 * 254 UTF-16 units of text.
 */
#include "platform/utf8_to_local.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kFffd = "\xEF\xBF\xBD";
const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 units

std::string Repeat(const std::string& text, int nTimes) {
  std::string out;
  for (int i = 0; i < nTimes; ++i) {
    out += text;
  }
  return out;
}

struct ConversionCase {
  const char* szName;
  std::string input;
  // Counts the terminator too: 玩家七号 is 12 bytes and needs 13, while a capacity of 9 leaves 8 for
  // text, so only two 3-byte characters fit.
  std::size_t nCapacity;
  std::string expected;
};

// An emoji takes two units, so 127 of them fill the 254; after a leading "a" only 126 fit (253
// units), as one more would make 255. The literals with \xFF and \x8E are split because a hex
// escape would otherwise swallow a following hex digit such as "b".
const std::vector<ConversionCase> kCases = {
    {"ASCII", "abc", 256, "abc"},
    {"Chinese", "玩家七号", 256, "玩家七号"},
    {"cut before a character that does not fit", "玩家七号", 9, "玩家"},
    {"exact fit", "玩家七号", 13, "玩家七号"},
    {"room for the terminator only", "玩家", 1, ""},
    {"stray byte",
     "a\xFF"
     "b",
     256, "a" + kFffd + "b"},
    {"truncated sequence is one replacement",
     "\xE7\x8E"
     "x",
     256, kFffd + "x"},
    {"truncated at the end", "x\xE7\x8E", 256, "x" + kFffd},
    {"overlong form", "\xC0\x80", 256, kFffd + kFffd},
    {"encoded surrogate", "\xED\xA0\x80", 256, kFffd + kFffd + kFffd},
    {"above U+10FFFF", "\xF4\x90\x80\x80", 256, Repeat(kFffd, 4)},
    {"four-byte character", kEmoji, 256, kEmoji},
    {"254 UTF-16 units at most", std::string(300, 'a'), 1024, std::string(254, 'a')},
    {"surrogate pairs count twice", Repeat(kEmoji, 128), 1024, Repeat(kEmoji, 127)},
    {"pair not split at the unit limit", "a" + Repeat(kEmoji, 127), 1024,
     "a" + Repeat(kEmoji, 126)},
    {"long Chinese name in a 256-byte field", Repeat("好", 100), 256, Repeat("好", 85)},
};

TEST(Utf8ToLocalTest, ConvertsCutsAndReplaces) {
  for (const ConversionCase& c : kCases) {
    // A margin after the capacity shows any write past it.
    std::vector<char> target(c.nCapacity + 8, '#');
    const std::size_t nWritten = Utf8ToLocal(c.input.c_str(), target.data(), c.nCapacity);
    EXPECT_EQ(std::string(target.data()), c.expected) << c.szName;
    // The returned count leaves out the terminator.
    EXPECT_EQ(nWritten, c.expected.size()) << c.szName;
    EXPECT_EQ(std::string(target.end() - 8, target.end()), "########") << c.szName;
  }
}

TEST(Utf8ToLocalTest, ZeroCapacityWritesNothing) {
  char target[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(Utf8ToLocal("abc", target, 0), 0u);
  EXPECT_EQ(std::string(target, 4), "####");
}

}  // namespace
