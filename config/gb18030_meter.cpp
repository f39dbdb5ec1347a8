// GB18030 byte counts of UTF-8 characters, from the generated table of glibc's converter.
#include "gb18030_meter.h"

#include <algorithm>
#include <optional>

#include "gb18030_ranges.h"

namespace {

// The code point of one well-formed UTF-8 sequence of two to four bytes, nothing else.
std::optional<char32_t> CodePoint(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  std::size_t nLength = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    nLength = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    nLength = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    nLength = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (character.size() != nLength) return std::nullopt;
  for (std::size_t k = 1; k < nLength; ++k) {
    const auto c = static_cast<unsigned char>(character[k]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (c & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return code;
}

bool InRanges(char32_t code, const Gb18030Range* pRanges, std::size_t nCount) {
  const Gb18030Range* pEnd = pRanges + nCount;
  const Gb18030Range* pAfter = std::upper_bound(
      pRanges, pEnd, code, [](char32_t value, const Gb18030Range& range) { return value < range.first; });
  return pAfter != pRanges && code <= (pAfter - 1)->last;
}

}  // namespace

std::size_t Gb18030CharacterBytes(std::string_view character) {
  if (character.size() <= 1) return character.size();
  const std::optional<char32_t> code = CodePoint(character);
  if (!code) return character.size();
  if (*code > 0xFFFF) return 4;
  if (InRanges(*code, kGb18030TwoByteRanges, kGb18030TwoByteRangeCount)) return 2;
  if (InRanges(*code, kGb18030UnconvertibleRanges, kGb18030UnconvertibleRangeCount)) return character.size();
  return 4;
}
