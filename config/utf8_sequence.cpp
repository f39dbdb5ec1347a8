/*
 * Decodes the one UTF-8 character at the start of a text and ignores what follows it. The lead
 * byte gives the number of continuation bytes and the smallest code allowed for that length; each
 * continuation byte then adds six bits.
 */
#include "utf8_sequence.h"

std::optional<Utf8Sequence> DecodeUtf8(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t extra = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    return Utf8Sequence{lead, 1};
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, code = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() <= extra) return std::nullopt;
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[k]);
    if (!IsUtf8Continuation(next)) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return Utf8Sequence{code, extra + 1};
}
