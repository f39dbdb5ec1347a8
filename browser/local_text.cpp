/*
 * Bounded copy of text plus terminator: size 256 takes at most 255 bytes.
 */
#include "browser/local_text.h"

#include <cstring>

bool WideToLocal(std::string_view text, char* buffer, std::size_t size) {
  if (text.size() + 1 > size) return false;
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return true;
}
