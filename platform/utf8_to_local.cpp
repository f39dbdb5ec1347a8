/*
 * Decodes and re-encodes one character at a time and stops before the first one that would pass
 * either limit, so no character is split.
 */
#include "platform/utf8_to_local.h"

#include <cstring>
#include <string>

#include "config/utf8_text.h"

std::size_t Utf8ToLocal(const char* szUtf8, char* szTarget, std::size_t nCapacity) {
  if (szTarget == nullptr || nCapacity == 0) {
    return 0;
  }
  const std::size_t nMaxBytes = nCapacity - 1;
  std::string out;
  std::string encoded;
  std::size_t nUnits = 0;
  const std::string_view text(szUtf8 != nullptr ? szUtf8 : "");
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = DecodeUtf8(text.substr(at));
    at += character.length;
    // Characters above U+FFFF take a surrogate pair: 127 of them fill all 254 units.
    nUnits += character.code > 0xFFFF ? 2 : 1;
    if (nUnits > kWideBufferUnits - 1) {
      break;
    }
    encoded.clear();
    AppendUtf8(encoded, character.code);
    if (out.size() + encoded.size() > nMaxBytes) {
      break;
    }
    out += encoded;
  }
  std::memcpy(szTarget, out.data(), out.size());
  szTarget[out.size()] = '\0';
  return out.size();
}
