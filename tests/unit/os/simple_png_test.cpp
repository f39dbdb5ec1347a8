// The fast PNG decoder against cairo's PNG reader: the same pixels for every row filter, both pixel
// kinds and each way the image data reaches the rows; every other kind and any damage declined, so
// that cairo keeps deciding about those.
#include "../../../os/common/simple_png.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../../../os/common/png_rows.h"
#include "os/picture.h"

namespace {

using os::simple_png::SimplePng;

std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const auto crc =
      static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  return Be32(static_cast<std::uint32_t>(data.size())) + body + Be32(crc);
}

std::string Deflate(const std::string& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), 6);
  out.resize(size);
  return out;
}

int PaethPredictor(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// A PNG of 8-bit samples written here, each row with the filter `filterOf(row)`, the zlib stream
// cut into IDAT chunks of `idatBytes` (all in one when 0). `edit` may change the filtered rows or
// the zlib stream before they are stored.
struct PngWriter {
  std::uint32_t width = 1, height = 1;
  unsigned colourType = 6;  // 2 RGB, 6 RGBA, 0 grey, 4 grey and alpha, 3 palette
  unsigned bitDepth = 8;
  unsigned interlace = 0;
  unsigned bytesPerPixel = 4;
  std::string pixels;  // height rows of width * bytesPerPixel
  std::function<unsigned(std::uint32_t)> filterOf = [](std::uint32_t row) { return row % 5; };
  std::size_t idatBytes = 0;
  std::string extraChunks;  // before the image data
  std::function<void(std::string&)> editFiltered;
  std::function<void(std::string&)> editStream;

  std::string Filtered() const {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel;
    std::string out;
    for (std::uint32_t y = 0; y < height; ++y) {
      const unsigned filter = filterOf(y);
      out.push_back(static_cast<char>(filter));
      for (std::size_t i = 0; i < rowBytes; ++i) {
        const auto at = [&](std::uint32_t row, std::size_t x) {
          return static_cast<int>(static_cast<unsigned char>(pixels[row * rowBytes + x]));
        };
        const int a = i >= bytesPerPixel ? at(y, i - bytesPerPixel) : 0;
        const int b = y > 0 ? at(y - 1, i) : 0;
        const int c = y > 0 && i >= bytesPerPixel ? at(y - 1, i - bytesPerPixel) : 0;
        const int predicted = filter == 1   ? a
                              : filter == 2 ? b
                              : filter == 3 ? (a + b) / 2
                              : filter == 4 ? PaethPredictor(a, b, c)
                                            : 0;
        out.push_back(static_cast<char>(at(y, i) - predicted));
      }
    }
    return out;
  }

  std::string Write() const {
    std::string filtered = Filtered();
    if (editFiltered) editFiltered(filtered);
    std::string stream = Deflate(filtered);
    if (editStream) editStream(stream);
    std::string png = "\x89PNG\r\n\x1a\n";
    png += Chunk("IHDR", Be32(width) + Be32(height) +
                             std::string{static_cast<char>(bitDepth), static_cast<char>(colourType), 0, 0,
                                         static_cast<char>(interlace)});
    png += extraChunks;
    const std::size_t piece = idatBytes == 0 ? stream.size() : idatBytes;
    for (std::size_t at = 0; at < stream.size(); at += piece) png += Chunk("IDAT", stream.substr(at, piece));
    return png + Chunk("IEND", "");
  }
};

// Pixels with every kind of alpha: clear, opaque and in between.
std::string SomePixels(std::uint32_t width, std::uint32_t height, unsigned bytesPerPixel, unsigned seed) {
  std::mt19937 random(seed);
  std::string pixels(static_cast<std::size_t>(width) * height * bytesPerPixel, '\0');
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    unsigned value = random() & 0xff;
    if (bytesPerPixel == 4 && i % 4 == 3) value = value < 64 ? 0 : value < 160 ? 255 : value;
    // Runs of similar colours, as pictures have, next to noise.
    if ((i / 97) % 3 == 0) value = (i / bytesPerPixel) % 7 * 30;
    pixels[i] = static_cast<char>(value);
  }
  return pixels;
}

// cairo's decode of the bytes as premultiplied ARGB32 rows; empty when cairo fails.
std::vector<std::uint32_t> CairoPixels(const std::string& png) {
  struct Reader {
    const std::string& data;
    std::size_t at = 0;
  } reader{png};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
      [](void* closure, unsigned char* out, unsigned length) {
        auto* r = static_cast<Reader*>(closure);
        if (r->data.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, r->data.data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
      },
      &reader);
  std::vector<std::uint32_t> pixels;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const bool rgb = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    cairo_surface_flush(surface);
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                               static_cast<std::ptrdiff_t>(y) *
                                                                   cairo_image_surface_get_stride(surface));
      for (int x = 0; x < w; ++x) pixels.push_back(rgb ? row[x] | 0xff000000u : row[x]);
    }
  }
  cairo_surface_destroy(surface);
  return pixels;
}

// The fast decoder's pixels, written `padding` words apart row from row; empty when it declines or
// fails.
std::vector<std::uint32_t> FastPixels(const std::string& png, std::size_t padding = 0) {
  const auto parsed = SimplePng::Parse(reinterpret_cast<const unsigned char*>(png.data()), png.size());
  if (!parsed) return {};
  const std::size_t strideWords = parsed->Width() + padding;
  std::vector<std::uint32_t> buffer((parsed->BufferBytes(strideWords * 4) + 3) / 4);
  if (!parsed->DecodeInto(reinterpret_cast<unsigned char*>(buffer.data()), strideWords * 4)) return {};
  std::vector<std::uint32_t> pixels;
  for (std::size_t y = 0; y < parsed->Height(); ++y) {
    pixels.insert(pixels.end(), buffer.begin() + static_cast<std::ptrdiff_t>(y * strideWords),
                  buffer.begin() + static_cast<std::ptrdiff_t>(y * strideWords + parsed->Width()));
  }
  return pixels;
}

// What the layer's picture decoder gives, whichever decoder it took.
std::vector<std::uint32_t> PicturePixels(const std::string& png) {
  const auto picture = os::Picture::DecodePng(png.data(), png.size());
  std::vector<std::uint32_t> pixels;
  if (!picture) return pixels;
  for (int y = 0; y < picture->Height(); ++y) {
    for (int x = 0; x < picture->Width(); ++x) pixels.push_back(picture->PixelAt(x, y));
  }
  return pixels;
}

std::size_t FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

TEST(SimplePng, GivesCairosPixelsForEveryFilterAndEveryLayout) {
  struct Case {
    const char* what;
    std::uint32_t width, height;
    unsigned colourType;
    std::size_t idatBytes;
    std::size_t padding = 0;  // words between one row's end and the next
  };
  // The inflated rows share the pixel buffer: RGBA rows (one byte longer than their pixels) from its
  // start, RGB rows (shorter) after a gap, and with wider strides after a wider one.
  const Case cases[] = {
      {"one pixel", 1, 1, 6, 0},
      {"one RGB pixel", 1, 1, 2, 0},
      {"RGBA, each filter in turn", 37, 23, 6, 0},
      {"RGB, each filter in turn", 37, 23, 2, 0},
      {"IDAT chunks of one byte", 9, 7, 6, 1},
      {"a large RGBA picture in 4 KB chunks", 400, 300, 6, 4096},
      {"narrow RGB rows, many of them", 40, 3000, 2, 0},
      {"IDAT chunks that split rows", 410, 170, 6, 1000},
      {"RGBA rows a stride apart", 50, 40, 6, 0, 3},
      {"RGB rows a stride apart", 50, 40, 2, 0, 5},
  };
  for (const bool sse41 : {true, false}) {
    os::png_rows::AllowSse41(sse41);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (sse41 ? "" : ", without SSE4.1"));
      PngWriter png;
      png.width = c.width;
      png.height = c.height;
      png.colourType = c.colourType;
      png.bytesPerPixel = c.colourType == 6 ? 4 : 3;
      png.pixels = SomePixels(c.width, c.height, png.bytesPerPixel, c.width * 31 + c.height);
      png.idatBytes = c.idatBytes;
      const std::string bytes = png.Write();

      const std::vector<std::uint32_t> expected = CairoPixels(bytes);
      ASSERT_EQ(expected.size(), static_cast<std::size_t>(c.width) * c.height);
      const std::vector<std::uint32_t> fast = FastPixels(bytes, c.padding);
      ASSERT_EQ(fast.size(), expected.size()) << "the fast decoder declined or failed";
      const std::size_t at = FirstDifference(fast, expected);
      EXPECT_EQ(at, expected.size()) << "first different pixel at x " << at % c.width << ", y " << at / c.width;
    }
  }
  os::png_rows::AllowSse41(true);
}

TEST(SimplePng, LeavesOtherKindsOfPngToCairo) {
  struct Case {
    const char* what;
    unsigned colourType, bitDepth, interlace, bytesPerPixel;
    std::string extraChunks;
  };
  const Case cases[] = {
      {"grey", 0, 8, 0, 1, ""},
      {"grey and alpha", 4, 8, 0, 2, ""},
      {"palette", 3, 8, 0, 1, Chunk("PLTE", std::string(3 * 256, '\x40'))},
      {"16-bit RGBA", 6, 16, 0, 8, ""},
      {"interlaced", 6, 8, 1, 4, ""},
      {"RGB with a transparent colour", 2, 8, 0, 3, Chunk("tRNS", std::string("\0\0\0\0\0\0", 6))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PngWriter png;
    png.colourType = c.colourType;
    png.bitDepth = c.bitDepth;
    png.interlace = c.interlace;  // one pixel: its only pass holds the whole image
    png.bytesPerPixel = c.bytesPerPixel;
    png.pixels = SomePixels(1, 1, c.bytesPerPixel, 7);
    png.extraChunks = c.extraChunks;
    const std::string bytes = png.Write();
    EXPECT_FALSE(SimplePng::Parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    const std::vector<std::uint32_t> expected = CairoPixels(bytes);
    ASSERT_EQ(expected.size(), 1u) << "cairo reads it";
    EXPECT_EQ(PicturePixels(bytes), expected);
  }
}

TEST(SimplePng, DamageIsLeftForCairoToJudge) {
  struct Case {
    const char* what;
    std::function<void(PngWriter&)> damage;
    bool staleCrc = false;  // a byte of the last IDAT's data changed after its
                            // CRC was written
  };
  const Case cases[] = {
      {"a chunk whose CRC is wrong", [](PngWriter&) {}, true},
      {"a wrong zlib checksum",
       [](PngWriter& p) { p.editStream = [](std::string& s) { s.back() = static_cast<char>(s.back() ^ 0x10); }; }},
      {"a stream cut short", [](PngWriter& p) { p.editStream = [](std::string& s) { s.resize(s.size() * 2 / 3); }; }},
      {"less image data than the rows need",
       [](PngWriter& p) { p.editFiltered = [](std::string& f) { f.resize(f.size() - 7); }; }},
      {"more image data than the rows need",
       [](PngWriter& p) { p.editFiltered = [](std::string& f) { f += "extra"; }; }},
      {"an unknown filter type",
       [](PngWriter& p) { p.editFiltered = [](std::string& f) { f[f.size() / 2 / 1601 * 1601] = 5; }; }},
      {"bytes after the zlib stream", [](PngWriter& p) { p.editStream = [](std::string& s) { s += "tail"; }; }},
      {"a preset dictionary asked for",
       [](PngWriter& p) { p.editStream = [](std::string& s) { s[1] = static_cast<char>(s[1] | 0x20); }; }},
  };
  // In one IDAT chunk (inflated in place) and in several (joined first).
  for (const std::uint32_t height : {20u, 300u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (height > 100 ? ", several IDAT chunks" : ", one IDAT chunk"));
      PngWriter png;
      png.width = 400;
      png.height = height;
      png.pixels = SomePixels(png.width, png.height, 4, height);
      png.filterOf = [](std::uint32_t row) { return 4 - row % 5; };
      png.idatBytes = height > 100 ? 5000 : 0;
      c.damage(png);
      std::string bytes = png.Write();
      if (c.staleCrc) bytes[bytes.size() - 12 - 4 - 1] ^= 1;  // before IEND and the IDAT's CRC
      EXPECT_TRUE(FastPixels(bytes).empty());
      EXPECT_EQ(PicturePixels(bytes), CairoPixels(bytes));
    }
  }
}

}  // namespace
