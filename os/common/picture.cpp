// Pictures on cairo image surfaces (ARGB32), shared by both layer implementations.
#include "os/picture.h"

#include <cairo.h>

#include <cstring>

namespace os {
namespace {

cairo_surface_t* AsSurface(void* p) { return static_cast<cairo_surface_t*>(p); }

// The PNG bytes and how far cairo has read; offset never passes size.
struct MemoryReader {
  const unsigned char* data;
  std::size_t size;
  std::size_t offset;
};

cairo_status_t ReadFromMemory(void* closure, unsigned char* out, unsigned int length) {
  auto* reader = static_cast<MemoryReader*>(closure);
  // Comparing with what remains avoids overflow in a sum. A request longer than the rest fails as
  // a whole, so a truncated PNG ends in an error instead of a partial read.
  if (reader->size - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, reader->data + reader->offset, length);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Picture::~Picture() { cairo_surface_destroy(AsSurface(m_surface)); }

std::unique_ptr<Picture> Picture::Create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the surface's status and does not return null, so even a failed
  // surface is released by the usual call.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return std::unique_ptr<Picture>(new Picture(surface));
}

std::unique_ptr<Picture> Picture::DecodePng(const void* data, std::size_t size) {
  if (data == nullptr || size == 0) return nullptr;
  // The reader can live on the stack because cairo reads the whole stream before the call returns.
  MemoryReader reader{static_cast<const unsigned char*>(data), size, 0};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadFromMemory, &reader);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  // Pictures are always ARGB32, whatever the PNG's own format (cairo may give RGB24).
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    surface = argb;
    // One check after the drawing is enough: had the new surface failed to be created, the cairo
    // calls above would have done nothing and its status would still hold the error.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      return nullptr;
    }
  }
  return std::unique_ptr<Picture>(new Picture(surface));
}

int Picture::Width() const { return cairo_image_surface_get_width(AsSurface(m_surface)); }
int Picture::Height() const { return cairo_image_surface_get_height(AsSurface(m_surface)); }

std::uint32_t Picture::PixelAt(int x, int y) const {
  // A point outside the picture reads as 0, the same as a clear pixel.
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  cairo_surface_t* surface = AsSurface(m_surface);
  cairo_surface_flush(surface);
  // Rows are found by the stride, which may be larger than four bytes times the width.
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
  std::uint32_t pixel;
  std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
  return pixel;
}

std::uint32_t Picture::StraightPixelAt(int x, int y) const {
  const std::uint32_t p = PixelAt(x, y);
  const std::uint32_t a = p >> 24;
  // Alpha 0 has no colour to recover and would divide by zero; at 255 the stored channels are
  // already straight.
  if (a == 0 || a == 255) return p;
  // Adding half of alpha rounds to the nearest value: channel 64 at alpha 128 gives (16320 + 64) /
  // 128 = 128.
  auto unmultiply = [a](std::uint32_t c) { return (c * 255 + a / 2) / a; };
  return (a << 24) | (unmultiply((p >> 16) & 0xFF) << 16) | (unmultiply((p >> 8) & 0xFF) << 8) |
         unmultiply(p & 0xFF);
}

std::unique_ptr<Picture> Picture::Cut(int x, int y, int width, int height) const {
  auto piece = Create(width, height);
  if (!piece) return nullptr;
  cairo_t* cr = cairo_create(AsSurface(piece->m_surface));
  // The negative offset puts the source's point (x, y) at the piece's corner: with x 10, source
  // column 10 lands in column 0. Where the piece reaches past the source it stays clear, and its
  // size is still the one asked for.
  cairo_set_source_surface(cr, AsSurface(m_surface), -x, -y);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(AsSurface(piece->m_surface));
  return piece;
}

bool Picture::SavePng(const char* path) const {
  return cairo_surface_write_to_png(AsSurface(m_surface), path) == CAIRO_STATUS_SUCCESS;
}

}  // namespace os
