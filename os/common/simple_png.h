// A fast decoder for the PNGs packages almost always hold: 8-bit RGB or RGBA, not interlaced, no
// palette or transparency chunk. It inflates the image data in one go (libdeflate) and then undoes
// the row filters and premultiplies, a fraction of the general decoder's time for the main picture.
// Anything else, and any PNG damaged in any way (a chunk CRC, the checksum, the amount of image
// data), is declined so that the general decoder decides about it as it always did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace os::simple_png {

class SimplePng {
 public:
  // The PNG's layout when every chunk is sound and the decoder takes its kind.
  static std::optional<SimplePng> Parse(const unsigned char* data, std::size_t size);

  std::uint32_t Width() const { return m_width; }
  std::uint32_t Height() const { return m_height; }

  // How many bytes the buffer DecodeInto writes must hold: the rows, or (when that is more) the
  // inflated image data, which passes through the same buffer.
  std::size_t BufferBytes(std::size_t stride) const;

  // Writes premultiplied ARGB32 words (cairo's layout), `stride` (at least 4 x width) bytes from one
  // row to the next, into a buffer of BufferBytes(stride). false when the image data turns out
  // damaged; the buffer is then undefined.
  bool DecodeInto(unsigned char* pixels, std::size_t stride) const;

 private:
  SimplePng() = default;
  std::size_t RowBytes() const { return static_cast<std::size_t>(m_width) * m_channels; }
  // The inflated image data: each row with its filter byte.
  std::size_t ImageDataBytes() const { return static_cast<std::size_t>(m_height) * (RowBytes() + 1); }

  std::uint32_t m_width = 0;
  std::uint32_t m_height = 0;
  unsigned m_channels = 0;                                           // 3 (RGB) or 4 (RGBA)
  std::vector<std::pair<const unsigned char*, std::size_t>> m_idat;  // the data of each IDAT chunk
};

}  // namespace os::simple_png
