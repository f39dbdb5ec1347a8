// A picture: 32-bit ARGB pixels (premultiplied alpha, native-endian words, as cairo's
// ARGB32 image surfaces). Every bitmap of the client is one: decoded package PNGs, pieces
// cut out of a sprite sheet, and what the offscreen windows draw into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace os {

class Picture {
 public:
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // A new picture of w x h fully transparent pixels; none when w or h is not positive
  // or the surface cannot be made.
  static std::unique_ptr<Picture> Create(int width, int height);
  // Decodes PNG bytes held in memory; none when they are not a decodable PNG.
  static std::unique_ptr<Picture> DecodePng(const void* data, std::size_t size);

  int Width() const;
  int Height() const;

  // Premultiplied ARGB of one pixel; 0 outside the picture.
  std::uint32_t PixelAt(int x, int y) const;
  // The same pixel un-premultiplied; what the PNG said for opaque and clear pixels.
  std::uint32_t StraightPixelAt(int x, int y) const;
  static int AlphaOf(std::uint32_t argb) { return static_cast<int>(argb >> 24); }

  // A new picture of w x h holding the rectangle at (x, y) of this one, copied as is.
  // Parts of that rectangle outside this picture come out fully transparent.
  std::unique_ptr<Picture> Cut(int x, int y, int width, int height) const;

  // Encodes as PNG (for screenshots and tools); false on failure.
  bool SavePng(const char* path) const;

  // The layer's own access to the underlying surface (a cairo_surface_t*).
  void* NativeSurface() const { return m_surface; }

 private:
  explicit Picture(void* surface) : m_surface(surface) {}
  void* m_surface;  // cairo_surface_t*, owned
};

}  // namespace os
