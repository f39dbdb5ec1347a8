// The GB18030 byte counts come from a generated table; glibc's converter, which the table
// was made from, must agree with it on every character.
#include "gb18030_meter.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "config/utf8_text.h"

namespace {

// Encodes code points as UTF-8 and compares the metered GB18030 length with the number of bytes
// iconv writes. The comparison is skipped where the converter is not installed. A second test
// needs no converter: it feeds malformed sequences, which must count as their own length.
std::string Utf8(char32_t code) {
  std::string out;
  AppendUtf8(out, code);
  return out;
}

// What the converter writes for the sequence; a sequence it refuses counts its own bytes.
std::size_t ConverterBytes(iconv_t converter, const std::string& character) {
  // Enough room, as one GB18030 character takes at most four bytes.
  char out[8];
  char* pIn = const_cast<char*>(character.data());
  std::size_t nInLeft = character.size();
  char* pOut = out;
  std::size_t nOutLeft = sizeof out;
  // iconv moves the pointers and lowers the counts as it works. A two-byte result leaves 6 of the
  // 8 bytes free, so 2 is returned.
  const std::size_t nResult = iconv(converter, &pIn, &nInLeft, &pOut, &nOutLeft);
  // Puts the converter back in its initial state, so a refused sequence cannot affect the next
  // one.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (nResult == static_cast<std::size_t>(-1) || nInLeft != 0) return character.size();
  return sizeof out - nOutLeft;
}

TEST(Gb18030CharacterBytes, AgreesWithTheConverterOnEveryCharacter) {
  const iconv_t converter = iconv_open("GB18030", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "glibc's GB18030 converter is not installed";
  int nDisagreements = 0;
  // Every code point below 0x10000 is tried; above that only every 97th, which keeps the run
  // short.
  for (char32_t code = 0; code <= 0x10FFFF; code += code < 0x10000 ? 1 : 97) {
    // Surrogates are not characters and have no valid UTF-8 form.
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const std::string character = Utf8(code);
    const std::size_t nExpected = ConverterBytes(converter, character);
    // The counter rises only on a disagreement. All are counted, but only the first ten are
    // printed.
    if (Gb18030CharacterBytes(character) != nExpected && ++nDisagreements <= 10) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned long>(code) << ": " << std::dec
                    << Gb18030CharacterBytes(character) << " bytes, the converter writes " << nExpected
                    << " (run tools/gb18030_ranges/generate.py)";
    }
  }
  iconv_close(converter);
  EXPECT_EQ(nDisagreements, 0);
}

TEST(Gb18030CharacterBytes, ASequenceThatIsNoCharacterCountsItsOwnBytes) {
  // Among these are overlong forms, a surrogate, a value above 0x10FFFF and a cut-off character.
  // The last is a whole character with a stray byte after it, and counts as 4.
  for (const std::string bad :
       {"\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE7\xA5", "\x80\x80", "\xE7\xA5\x9E\x9E"}) {
    EXPECT_EQ(Gb18030CharacterBytes(bad), bad.size()) << bad;
  }
  EXPECT_EQ(Gb18030CharacterBytes(""), 0u);
  EXPECT_EQ(Gb18030CharacterBytes("a"), 1u);
}

}  // namespace
