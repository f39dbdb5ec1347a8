/*
 * Clears the pixels of a picture that look like a key colour, and lists the parts that remain
 * visible. Both work directly on the 32-bit premultiplied pixels of the cairo surface, with alpha
 * in the top byte. ApplyColourKey writes zero pixels, which VisibleRuns then passes over because
 * it looks at alpha alone.
 */
#include "os/colour_key.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>

namespace os {
namespace {

// The rows of a picture's surface, for reading and writing pixels in place.
struct Rows {
  explicit Rows(const Picture& picture) : surface(static_cast<cairo_surface_t*>(picture.NativeSurface())) {
    // Cairo must finish pending drawing before the pixels are touched directly.
    cairo_surface_flush(surface);
    data = cairo_image_surface_get_data(surface);
    stride = cairo_image_surface_get_stride(surface);
  }
  std::uint32_t* Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
  }
  cairo_surface_t* surface;
  unsigned char* data;
  int stride;
};

// One premultiplied channel laid over the key's channel: p + k * (255 - a) / 255.
bool ChannelShowsKey(std::uint32_t pixel, int shift, int keyChannel) {
  const int alpha = static_cast<int>(pixel >> 24);
  const int channel = static_cast<int>((pixel >> shift) & 0xFF);
  // Adding 127 rounds to the nearest value. With key channel 200, alpha 128 and stored channel
  // 100, the key adds 25527 / 255 = 100, the sum is 200 and the channel matches.
  return channel + (keyChannel * (255 - alpha) + 127) / 255 == keyChannel;
}

bool ShowsKey(std::uint32_t pixel, Colour key) {
  return ChannelShowsKey(pixel, 16, RedOf(key)) && ChannelShowsKey(pixel, 8, GreenOf(key)) &&
         ChannelShowsKey(pixel, 0, BlueOf(key));
}

}  // namespace

void ApplyColourKey(Picture& picture, const Rect& area, Colour key) {
  // The area is cut to the picture, so the loops never index outside a row.
  const int left = std::max(0, area.left);
  const int top = std::max(0, area.top);
  const int right = std::min(picture.Width(), area.right);
  const int bottom = std::min(picture.Height(), area.bottom);
  if (left >= right || top >= bottom) return;
  const Rows rows(picture);
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = rows.Row(y);
    if (key == Rgb(0, 0, 0)) {
      // Premultiplied colour channels all 0: black at any opacity, or clear.
      for (int x = left; x < right; ++x)
        if ((row[x] & 0x00FFFFFFu) == 0) row[x] = 0;
    } else {
      for (int x = left; x < right; ++x)
        if (ShowsKey(row[x], key)) row[x] = 0;
    }
  }
  // Tells cairo that these pixels changed behind its back; only the clipped area was written.
  cairo_surface_mark_dirty_rectangle(rows.surface, left, top, right - left, bottom - top);
}

std::vector<Rect> VisibleRuns(const Picture& picture) {
  std::vector<Rect> runs;
  const Rows rows(picture);
  const int width = picture.Width();
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint32_t* row = rows.Row(y);
    int x = 0;
    while (x < width) {
      while (x < width && (row[x] >> 24) == 0) ++x;
      const int start = x;
      while (x < width && (row[x] >> 24) != 0) ++x;
      // Runs are one row high with exclusive right and bottom edges: alphas 0, 9, 9, 0 in row y
      // give {1, y, 3, y + 1}. Runs in neighbouring rows are not merged.
      if (x > start) runs.push_back({start, y, x, y + 1});
    }
  }
  return runs;
}

}  // namespace os
