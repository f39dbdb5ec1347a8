// Cuts of UTF-8 text for the fixed-width text fields.
#include "config/text_fit.h"

#include "config/utf8_text.h"
#include "gb18030_meter.h"

std::string FitText(std::string_view text, std::size_t width) {
  // Without this return, width - 1 would wrap to the largest size_t and nothing would be cut.
  if (width == 0) return {};
  std::size_t used = 0;
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t length = DecodeUtf8(text.substr(end)).length;
    const std::size_t bytes = Gb18030CharacterBytes(text.substr(end, length));
    // Width 4 leaves 3 bytes: "a" (1) and one Chinese character (2) fit, a further character does
    // not.
    if (used + bytes > width - 1) break;
    used += bytes;
    end += length;
  }
  return std::string(text.substr(0, end));
}
