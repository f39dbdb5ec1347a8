// GB18030 byte counts of UTF-8 characters, from the generated table of glibc's converter.
#include "gb18030_meter.h"

#include <algorithm>

#include "gb18030_ranges.h"
#include "config/utf8_text.h"

namespace {

bool InRanges(char32_t code, const Gb18030Range* pRanges, std::size_t nCount) {
  const Gb18030Range* pEnd = pRanges + nCount;
  // Finds the first range that starts above the code, so only the range before it can hold the
  // code; this needs sorted, disjoint ranges. A code below the first range has no range to step
  // back to.
  const Gb18030Range* pAfter = std::upper_bound(
      pRanges, pEnd, code, [](char32_t value, const Gb18030Range& range) { return value < range.first; });
  return pAfter != pRanges && code <= (pAfter - 1)->last;
}

}  // namespace

std::size_t Gb18030CharacterBytes(std::string_view character) {
  if (character.size() <= 1) return character.size();
  const Utf8Character decoded = DecodeUtf8(character);
  if (!decoded.wellFormed || decoded.length != character.size()) return character.size();
  const char32_t code = decoded.code;
  if (code > 0xFFFF) return 4;
  if (InRanges(code, kGb18030TwoByteRanges, kGb18030TwoByteRangeCount)) return 2;
  // Tested before the fallback, so that a refused private-use character counts its 3 UTF-8 bytes,
  // not 4.
  if (InRanges(code, kGb18030UnconvertibleRanges, kGb18030UnconvertibleRangeCount)) return character.size();
  return 4;
}
