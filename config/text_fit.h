// Fixed-width text fields. Texts are kept as UTF-8, but a field's width counts the bytes
// its text takes in GB18030 (the packages' own 8-bit code page: 1 byte for ASCII, 2 for
// a Chinese character): a field of `width` bytes holds at most width - 1 of them, cut at
// the last whole character that fits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest prefix of `text` (UTF-8) whose GB18030 form fits a field of `width` bytes
// (terminator counted), ending on a whole character.
std::string FitText(std::string_view text, std::size_t width);
