// The fast PNG decoder: chunk walk, one inflate of the whole image data with libdeflate (several
// times faster than zlib on packages' pictures, and it checks the zlib checksum itself), then the
// rows' filters undone and premultiplied exactly as cairo's PNG reader does it.
#include "simple_png.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "png_rows.h"

namespace os::simple_png {
namespace {

constexpr unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// Wider or taller pictures are left to the general decoder: cairo's image surfaces go no further,
// and every size computed here stays far from overflowing.
constexpr std::uint32_t kMaxSide = 32767;

std::uint32_t Read32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool IsType(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }
bool IsCritical(const unsigned char* type) { return (type[0] & 0x20) == 0; }
// Chunk types are four ASCII letters; libpng refuses anything else.
bool IsWellFormedType(const unsigned char* type) {
  return std::all_of(type, type + 4, [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* p) const { libdeflate_free_decompressor(p); }
};

}  // namespace

std::optional<SimplePng> SimplePng::Parse(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
    return std::nullopt;
  }
  SimplePng png;
  bool idatSeen = false;
  bool idatClosed = false;
  for (std::size_t pos = sizeof kSignature;;) {
    if (size - pos < 12) return std::nullopt;
    const std::uint32_t length = Read32(data + pos);
    if (length > 0x7fffffffu || size - pos - 12 < length) return std::nullopt;
    const unsigned char* type = data + pos + 4;
    const unsigned char* body = type + 4;
    if (!IsWellFormedType(type)) return std::nullopt;
    if (crc32(0, type, length + 4) != Read32(body + length)) return std::nullopt;
    const bool first = pos == sizeof kSignature;
    pos += 12 + std::size_t{length};
    if (first != IsType(type, "IHDR")) return std::nullopt;
    if (first) {
      if (length != 13) return std::nullopt;
      png.m_width = Read32(body);
      png.m_height = Read32(body + 4);
      const unsigned bitDepth = body[8], colourType = body[9];
      const bool plain = body[10] == 0 && body[11] == 0 && body[12] == 0;  // compression, filter, interlace
      if (png.m_width == 0 || png.m_height == 0 || png.m_width > kMaxSide || png.m_height > kMaxSide || bitDepth != 8 ||
          (colourType != 2 && colourType != 6) || !plain) {
        return std::nullopt;
      }
      png.m_channels = colourType == 6 ? 4 : 3;
      continue;
    }
    if (IsType(type, "IDAT")) {
      if (idatClosed) return std::nullopt;
      idatSeen = true;
      if (length != 0) png.m_idat.emplace_back(body, length);
      continue;
    }
    idatClosed = idatSeen;
    if (IsType(type, "IEND")) return png.m_idat.empty() ? std::nullopt : std::optional<SimplePng>(std::move(png));
    // A palette or transparency chunk, or any critical chunk unknown here, is the general
    // decoder's.
    if (IsCritical(type) || IsType(type, "tRNS")) return std::nullopt;
  }
}

std::size_t SimplePng::BufferBytes(std::size_t stride) const {
  return std::max(static_cast<std::size_t>(m_height) * stride, ImageDataBytes());
}

bool SimplePng::DecodeInto(unsigned char* pixels, std::size_t stride) const {
  // The zlib stream whole: one chunk's data in place, several copied together.
  std::unique_ptr<unsigned char[]> joined;
  const unsigned char* stream = m_idat.front().first;
  std::size_t streamBytes = m_idat.front().second;
  if (m_idat.size() > 1) {
    streamBytes = 0;
    for (const auto& chunk : m_idat) streamBytes += chunk.second;
    joined = std::make_unique_for_overwrite<unsigned char[]>(streamBytes);
    std::size_t at = 0;
    for (const auto& chunk : m_idat) {
      std::memcpy(joined.get() + at, chunk.first, chunk.second);
      at += chunk.second;
    }
    stream = joined.get();
  }

  // The filtered rows are inflated into the end of the pixel buffer and turned into pixels from the
  // top: pixel row y ends before filtered row y + 1 begins, and each filtered row is copied out
  // before its pixels are written, so nothing is overwritten before it is read.
  const std::size_t rowBytes = RowBytes();
  const std::size_t imageBytes = ImageDataBytes();
  unsigned char* const filtered = pixels + (BufferBytes(stride) - imageBytes);
  const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) return false;
  std::size_t streamUsed = 0;
  std::size_t produced = 0;
  // Exactly the image data, and nothing after the stream (its checksum included).
  if (libdeflate_zlib_decompress_ex(decompressor.get(), stream, streamBytes, filtered, imageBytes, &streamUsed,
                                    &produced) != LIBDEFLATE_SUCCESS ||
      produced != imageBytes || streamUsed != streamBytes) {
    return false;
  }

  const auto rows = std::make_unique_for_overwrite<unsigned char[]>(2 * rowBytes);
  unsigned char* row = rows.get();
  unsigned char* prior = rows.get() + rowBytes;
  std::memset(prior, 0, rowBytes);
  for (std::uint32_t y = 0; y < m_height; ++y) {
    const unsigned char* in = filtered + static_cast<std::size_t>(y) * (rowBytes + 1);
    std::memcpy(row, in + 1, rowBytes);
    if (!png_rows::UndoFilter(in[0], m_channels, row, prior, rowBytes, pixels + static_cast<std::size_t>(y) * stride)) {
      return false;
    }
    std::swap(row, prior);
  }
  return true;
}

}  // namespace os::simple_png
