// Reply text (UTF-8) to the client's 8-bit local text, which is UTF-8 too.
#pragma once

#include <cstddef>

// Units of the intermediate UTF-16 buffer the conversion goes through, terminator
// included: text beyond 254 UTF-16 units is dropped.
inline constexpr std::size_t kWideBufferUnits = 255;

// Converts the terminated UTF-8 text into szTarget (capacity bytes, terminator
// included). Each ill-formed sequence (maximal subpart) becomes U+FFFD; the text is cut
// at the last whole character that fits both the 254 UTF-16 units and capacity - 1
// bytes, and always terminated. Returns the bytes written before the terminator.
// A capacity of 0 writes nothing.
std::size_t Utf8ToLocal(const char* szUtf8, char* szTarget, std::size_t nCapacity);
