// Font metrics on pango and cairo, shared by both layer implementations.
#include "os/font_metrics.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "font_description.h"

namespace os {

// Takes the widest advance of any glyph in the font, as cairo reports it, rather than measuring
// text.
int MaxCharWidth(const Font& font) {
  PangoFontMap* map = pango_cairo_font_map_get_default();  // not owned
  PangoContext* context = pango_font_map_create_context(map);
  PangoFontDescription* desc = detail::DescribeFont(font);
  PangoFont* loaded = pango_font_map_load_font(map, context, desc);
  pango_font_description_free(desc);
  double advance = 0;
  if (loaded) {
    // The scaled font belongs to the pango font, so it is not released here and must be read
    // before loaded is.
    if (cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(loaded))) {
      cairo_font_extents_t extents;
      cairo_scaled_font_extents(scaled, &extents);
      advance = extents.max_x_advance;
    }
    g_object_unref(loaded);
  }
  g_object_unref(context);
  // Rounded to whole pixels. A font that fails to load leaves the advance at 0 and gives 1, so
  // callers can divide by the result.
  return std::max(1, static_cast<int>(std::lround(advance)));
}

}  // namespace os
