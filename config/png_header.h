// The size a PNG declares in its header, read before anything is decoded, so that a
// picture too large for any skin is refused without allocating its pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint64_t Pixels() const { return std::uint64_t{width} * height; }
};

// Width and height from the signature and the IHDR chunk that must follow it; none when
// the bytes do not start that way.
std::optional<PngSize> ReadPngSize(const unsigned char* data, std::size_t size);
