/*
 * Turns one line of UTF-8 text into glyph runs and draws them with cairo. The constructor splits
 * the text into items, puts them in visual order, shapes each and keeps its glyphs, font and
 * width, so Draw only walks the stored runs. The constructor does not check its text; callers must
 * ask Suits first.
 */
#include "shaped_line.h"

#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "font_description.h"

namespace os::detail {

bool ShapedLine::Suits(std::string_view text) {
  if (text.empty()) return false;
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return false;
  for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
    switch (g_utf8_get_char(p)) {
      case 0:  // g_utf8_validate accepts NUL in a counted string; a layout stops there
      case '\n':
      case '\r':
      case 0x85:    // next line
      case 0x2028:  // line separator
      case 0x2029:  // paragraph separator
        return false;
      default:
        break;
    }
  }
  return true;
}

ShapedLine::ShapedLine(cairo_t* cr, std::string_view text, const Font& font) {
  PangoContext* context = pango_cairo_create_context(cr);
  PangoFontDescription* desc = DescribeFont(font);
  pango_context_set_font_description(context, desc);
  pango_font_description_free(desc);
  const char* data = text.data();
  const int length = static_cast<int>(text.size());
  // The context's weak left-to-right base takes the paragraph's direction from its first
  // strong character, as a layout does.
  PangoAttrList* attrs = pango_attr_list_new();
  GList* logical = pango_itemize(context, data, 0, length, attrs, nullptr);
  pango_attr_list_unref(attrs);
  const PangoShapeFlags flags =
      pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;

  int width = 0;
  int descent = 0;
  GList* visual = pango_reorder_items(logical);
  for (GList* node = visual; node; node = node->next) {
    auto* item = static_cast<PangoItem*>(node->data);
    PangoGlyphString* glyphs = pango_glyph_string_new();
    pango_shape_with_flags(data + item->offset, item->length, data, length, &item->analysis, glyphs, flags);
    PangoRectangle extent;
    pango_glyph_string_extents(glyphs, item->analysis.font, nullptr, &extent);
    // The run takes its own font reference, since freeing the items below drops theirs; the
    // destructor releases both.
    m_runs.push_back({PANGO_FONT(g_object_ref(item->analysis.font)), glyphs, extent.width});
    width += extent.width;
    // Y grows downward from the baseline: a run with y -12 and height 15 has ascent 12 and descent
    // 3.
    m_ascent = std::max(m_ascent, -extent.y);
    descent = std::max(descent, extent.y + extent.height);
  }
  // The reordered list shares its items with the logical one, so only its nodes are freed here.
  g_list_free(visual);
  g_list_free_full(logical, reinterpret_cast<GDestroyNotify>(pango_item_free));
  g_object_unref(context);

  // Rounded outward at both edges: ascent 12.3 and descent 3.2 pixels span -13 to 4, a height of
  // 17.
  PangoRectangle line{0, -m_ascent, width, m_ascent + descent};
  pango_extents_to_pixels(&line, nullptr);
  m_pixelSize = {line.width, line.height};
}

ShapedLine::~ShapedLine() {
  for (Run& run : m_runs) {
    pango_glyph_string_free(run.glyphs);
    g_object_unref(run.font);
  }
}

void ShapedLine::Draw(cairo_t* cr, double x, double y) const {
  // The largest ascent places the baseline, so runs in different fonts line up and none rises
  // above y.
  const double baseline = y + static_cast<double>(m_ascent) / PANGO_SCALE;
  for (const Run& run : m_runs) {
    cairo_move_to(cr, x, baseline);
    pango_cairo_show_glyph_string(cr, run.font, run.glyphs);
    x += static_cast<double>(run.width) / PANGO_SCALE;
  }
}

}  // namespace os::detail
