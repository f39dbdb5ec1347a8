// One line of text shaped into runs of glyphs, each in the font that has its
// characters, all on one baseline. The canvas draws single-line texts this way instead of
// through a PangoLayout: a layout asks every run's font for its full metrics (underline
// and strikethrough positions among them), and for a large CJK font that reads the whole
// glyph-name table and keeps an index of it, which a skin's title and captions never use.
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <string_view>
#include <vector>

#include "os/canvas.h"

namespace os::detail {

class ShapedLine {
 public:
  // Whether `text` is one line that shaping alone can draw: valid UTF-8, not empty,
  // without line or paragraph separators.
  static bool Suits(std::string_view text);

  // Shapes `text` (which Suits) in `font` with the fonts, resolution and options of `cr`.
  ShapedLine(cairo_t* cr, std::string_view text, const Font& font);
  ~ShapedLine();
  ShapedLine(const ShapedLine&) = delete;
  ShapedLine& operator=(const ShapedLine&) = delete;

  // The logical size in pixels, rounded the way a layout rounds its own.
  Size PixelSize() const { return m_pixelSize; }

  // Draws the runs left to right in visual order, the line's top-left corner at (x, y),
  // in the source of `cr`.
  void Draw(cairo_t* cr, double x, double y) const;

 private:
  struct Run {
    PangoFont* font;
    PangoGlyphString* glyphs;
    int width;  // pango units
  };
  std::vector<Run> m_runs;
  int m_ascent = 0;  // pango units, the largest of the runs'
  Size m_pixelSize;
};

}  // namespace os::detail
