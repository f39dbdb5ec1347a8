#include "platform/utf8_to_local.h"

#include <cstring>
#include <string>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool InRange(unsigned char c, unsigned char lo, unsigned char hi) { return c >= lo && c <= hi; }

// Decodes one character at p (not at the terminator) and advances p past it; an
// ill-formed sequence yields U+FFFD and advances past its maximal subpart only.
char32_t DecodeOne(const unsigned char*& p) {
  const unsigned char lead = *p++;
  if (lead < 0x80) {
    return lead;
  }
  int nTrail = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  char32_t cp = 0;
  if (InRange(lead, 0xC2, 0xDF)) {
    nTrail = 1;
    cp = lead & 0x1F;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    nTrail = 2;
    cp = lead & 0x0F;
    lo = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
    hi = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
  } else if (InRange(lead, 0xF0, 0xF4)) {
    nTrail = 3;
    cp = lead & 0x07;
    lo = lead == 0xF0 ? 0x90 : 0x80;  // no overlong forms
    hi = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
  } else {
    return kReplacement;
  }
  for (int i = 0; i < nTrail; ++i) {
    if (!InRange(*p, lo, hi)) {  // the terminator is never in range
      return kReplacement;
    }
    cp = (cp << 6) | (*p++ & 0x3F);
    lo = 0x80;
    hi = 0xBF;
  }
  return cp;
}

std::size_t Utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::size_t Utf8ToLocal(const char* szUtf8, char* szTarget, std::size_t nCapacity) {
  if (szTarget == nullptr || nCapacity == 0) {
    return 0;
  }
  const std::size_t nMaxBytes = nCapacity - 1;
  std::string out;
  std::string encoded;
  std::size_t nUnits = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(szUtf8 != nullptr ? szUtf8 : "");
  while (*p != 0) {
    const char32_t cp = DecodeOne(p);
    nUnits += Utf16Units(cp);
    if (nUnits > kWideBufferUnits - 1) {
      break;
    }
    encoded.clear();
    AppendUtf8(encoded, cp);
    if (out.size() + encoded.size() > nMaxBytes) {
      break;
    }
    out += encoded;
  }
  std::memcpy(szTarget, out.data(), out.size());
  szTarget[out.size()] = '\0';
  return out.size();
}
