// 8-bit text of the client (UTF-8) in fixed-width buffers: a width counts the
// terminator, and a cut keeps only whole characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Script text into a buffer of size bytes, terminator included; false (and nothing
// written) when it does not fit whole.
bool WideToLocal(std::string_view text, char* buffer, std::size_t size);
