// Drawing into a window or a picture: rectangles, pictures copied as they are or
// stretched, and text. Both layer implementations draw through this one class (cairo and
// pango underneath), so what the offscreen windows draw is what the real ones draw.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "os/picture.h"
#include "os/types.h"

namespace os {

// A font description; Menu and Gui are the desktop's own fonts (the GTK theme's font).
struct Font {
  std::string family;  // empty: the desktop's default family
  int pixelSize = 0;   // 0: the desktop's default size
  bool bold = false;

  static Font Menu();
  static Font Gui();
};

// Text layout flags (Windows DrawText values).
namespace dt {
constexpr unsigned Left = 0x0;
constexpr unsigned Center = 0x1;
constexpr unsigned Right = 0x2;
constexpr unsigned VCenter = 0x4;   // with SingleLine only
constexpr unsigned WordBreak = 0x10;  // wraps at the box's width; otherwise only at newlines
constexpr unsigned SingleLine = 0x20;
constexpr unsigned EndEllipsis = 0x8000;
}  // namespace dt

class Canvas {
 public:
  // Made by the layer over a cairo context (cairo_t*); the canvas does not own it.
  Canvas(void* cairoContext, Size size);
  // A canvas that draws into a picture.
  explicit Canvas(Picture& target);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Size GetSize() const { return m_size; }

  void FillRect(const Rect& rect, Colour colour);
  // Copies the picture's pixels unchanged (alpha not blended). Unscaled: the picture's
  // top-left goes to the rectangle's top-left and is clipped to it; stretched: the whole
  // picture is scaled onto the rectangle.
  void CopyPicture(const Picture& picture, const Rect& dest, bool stretch);
  // Draws the picture with its alpha blended over what is there.
  void BlendPicture(const Picture& picture, Point at);
  // Text in the rectangle with dt:: flags; clipped to the rectangle.
  void DrawText(std::string_view text, const Rect& box, Colour colour, const Font& font, unsigned flags);
  Size MeasureText(std::string_view text, const Font& font);

 private:
  void* m_cr;  // cairo_t*
  Size m_size;
  bool m_ownsContext;
};

// The desktop's colour for one of the system colours.
Colour GetSystemColour(SystemColour which);

}  // namespace os
