// One UTF-8 sequence read from the start of a text.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

struct Utf8Sequence {
  char32_t code;
  std::size_t length;  // bytes, 1 to 4
};

inline bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The well-formed sequence the text starts with (no overlong form, no surrogate, at most
// U+10FFFF); nothing when it starts with none, or is empty.
std::optional<Utf8Sequence> DecodeUtf8(std::string_view text);
