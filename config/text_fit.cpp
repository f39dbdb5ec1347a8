// UTF-8 checks and cuts for the fixed-width text fields.
#include "config/text_fit.h"

#include "gb18030_meter.h"
#include "utf8_sequence.h"

namespace {

// Bytes of the UTF-8 sequence that starts at `at`; 1 for a byte that starts none.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
  if (text.size() - at < length) return 1;
  for (std::size_t k = 1; k < length; ++k) {
    if (!IsUtf8Continuation(static_cast<unsigned char>(text[at + k]))) return 1;
  }
  return length;
}

}  // namespace

std::string FitText(std::string_view text, std::size_t width) {
  if (width == 0) return {};
  std::size_t used = 0;
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t length = SequenceLength(text, end);
    const std::size_t bytes = Gb18030CharacterBytes(text.substr(end, length));
    if (used + bytes > width - 1) break;
    used += bytes;
    end += length;
  }
  return std::string(text.substr(0, end));
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto sequence = DecodeUtf8(text.substr(i));
    if (!sequence) return false;
    i += sequence->length;
  }
  return true;
}
