/*
 * Turns bytes into code points and back, with DecodeUtf8 as the one place that judges whether a
 * sequence is well formed. The checking and counting loops call it on what is left of the text and
 * step on by the length it returns, which is at least 1 even for ill-formed input, so they end.
 * The cutter looks at byte patterns alone, without decoding.
 */
#include "config/utf8_text.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool InRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

}  // namespace

Utf8Character DecodeUtf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t trail = 0;
  unsigned char lo = 0x80;  // the second byte's range, narrower after some leads
  unsigned char hi = 0xBF;
  char32_t code = 0;
  if (InRange(lead, 0xC2, 0xDF)) {
    trail = 1, code = lead & 0x1F;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    trail = 2, code = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (InRange(lead, 0xF0, 0xF4)) {
    trail = 3, code = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;  // no overlong forms
    if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    // A lone continuation byte, C0 or C1 (overlong only) or anything from F5 up: one byte is
    // consumed.
    return {kReplacement, 1, false};
  }
  for (std::size_t k = 1; k <= trail; ++k) {
    // k counts the bytes accepted so far, so the offending byte is read again as a new start: E2
    // 82 41 gives U+FFFD over 2 bytes, then "A".
    if (k >= text.size() || !InRange(static_cast<unsigned char>(text[k]), lo, hi)) return {kReplacement, k, false};
    code = (code << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
    // Only the second byte has a narrowed range.
    lo = 0x80;
    hi = 0xBF;
  }
  return {code, trail + 1, true};
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = DecodeUtf8(text.substr(at));
    if (!character.wellFormed) return false;
    at += character.length;
  }
  return true;
}

std::size_t Utf16Units(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = DecodeUtf8(text.substr(at));
    units += character.code > 0xFFFF ? 2 : 1;
    at += character.length;
  }
  return units;
}

std::string CutToWholeCharacters(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // Longer text makes text[end] a valid read. With C3 A9 and maxBytes 1, A9 is a continuation
  // byte, so end drops to 0 and the result is empty.
  std::size_t end = maxBytes;
  // Step back over continuation bytes to the start of the character that did not fit.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // U+20AC becomes E2 82 AC: the top 4 bits, then 6 and 6.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}
