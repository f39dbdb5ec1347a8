// Fixed-width text fields: a field of `width` bytes holds at most width - 1 bytes of
// UTF-8, cut at the last whole character that fits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest prefix of `text` that fits a field of `width` bytes (terminator counted)
// without splitting a UTF-8 character.
std::string FitText(std::string_view text, std::size_t width);

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most
// U+10FFFF).
bool IsValidUtf8(std::string_view text);
