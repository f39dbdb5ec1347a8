// Fuzz target: the fast PNG decoder against cairo's reader. Whatever the bytes, the fast
// decoder must not fault, and whenever it gives a picture, cairo must give the same pixels.
// The first byte picks the input's form, so that mutations get past the checksums:
//   even: a PNG file, each chunk's CRC made right by the harness;
//   odd:  two bytes of width, one of height, one of the IDAT chunks' size, then filtered
//         rows of RGBA (colour type 6) or, with the width's top bit, RGB; the harness
//         compresses them (a valid zlib stream, however many rows it holds) into a PNG.
#include <cairo.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "os/common/simple_png.h"

namespace {

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
};

cairo_status_t Read(void* closure, unsigned char* out, unsigned length) {
  auto* reader = static_cast<Reader*>(closure);
  if (reader->size - reader->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, reader->data + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

void PutChunk(std::string& out, const char* type, const std::string& body) {
  Put32(out, static_cast<std::uint32_t>(body.size()));
  const std::string typed = type + body;
  out += typed;
  Put32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

std::string WithCrcsMadeRight(const std::uint8_t* data, std::size_t size) {
  std::string png(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
    const std::uint32_t length = (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    if (length > png.size() - at - 12) break;
    const auto crc = static_cast<std::uint32_t>(crc32(0, p + 4, length + 4));
    for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    at += 12 + std::size_t{length};
  }
  return png;
}

std::string Built(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return {};
  const bool rgb = (data[0] & 0x80) != 0;
  const std::uint32_t width = 1 + (((data[0] & 0x7f) << 8) | data[1]) % 600;
  const std::uint32_t height = 1 + data[2];
  const std::size_t idatBytes = 1 + std::size_t{data[3]} * 64;
  uLongf packedSize = compressBound(static_cast<uLong>(size - 4));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, data + 4, static_cast<uLong>(size - 4), 1);
  packed.resize(packedSize);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, width);
  Put32(header, height);
  header += std::string{8, static_cast<char>(rgb ? 2 : 6), 0, 0, 0};
  PutChunk(png, "IHDR", header);
  for (std::size_t at = 0; at < packed.size(); at += idatBytes) PutChunk(png, "IDAT", packed.substr(at, idatBytes));
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t inputSize) {
  if (inputSize == 0) return 0;
  const std::string bytes = input[0] % 2 == 0 ? WithCrcsMadeRight(input + 1, inputSize - 1) : Built(input + 1, inputSize - 1);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t size = bytes.size();
  const auto png = os::simple_png::SimplePng::Parse(data, size);
  // Large pictures only cost time here; the decoder's size limits are cairo's concern.
  if (!png || static_cast<std::uint64_t>(png->Width()) * png->Height() > (1u << 22)) return 0;
  const std::size_t stride = png->Width() * std::size_t{4};
  std::vector<unsigned char> fast(png->BufferBytes(stride));
  if (!png->DecodeInto(fast.data(), stride)) return 0;

  Reader reader{data, size, 0};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(Read, &reader);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) std::abort();  // the fast one took it, cairo did not
  cairo_surface_flush(surface);
  const bool rgb = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
  for (std::uint32_t y = 0; y < png->Height(); ++y) {
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    for (std::uint32_t x = 0; x < png->Width(); ++x) {
      std::uint32_t expected = 0, got = 0;
      std::memcpy(&expected, row + x * 4, 4);
      std::memcpy(&got, fast.data() + y * stride + x * 4, 4);
      if (rgb) expected |= 0xff000000u;
      if (expected != got) std::abort();
    }
  }
  cairo_surface_destroy(surface);
  return 0;
}
