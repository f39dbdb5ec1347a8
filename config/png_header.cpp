/*
 * Takes a PNG's width and height from its first 29 bytes, once the signature and the first chunk's
 * length and type have matched.
 */
#include "png_header.h"

#include <cstring>

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13;  // signature, length, "IHDR", fields

std::uint32_t BigEndian32(const unsigned char* p) {
  // Each byte is widened before its shift: a top byte of 0x80 or more would overflow a signed int.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

std::optional<PngSize> ReadPngSize(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size < kHeaderEnd) return std::nullopt;
  if (std::memcmp(data, kSignature, sizeof kSignature) != 0) return std::nullopt;
  if (BigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
  return PngSize{BigEndian32(data + 16), BigEndian32(data + 20)};
}
