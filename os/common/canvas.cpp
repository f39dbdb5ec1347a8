// Canvas on cairo and pango, shared by both layer implementations.
#include "os/canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include "font_description.h"
#include "shaped_line.h"

namespace os {
namespace {

cairo_t* Cr(void* p) { return static_cast<cairo_t*>(p); }

void SetColour(cairo_t* cr, Colour c) {
  cairo_set_source_rgb(cr, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

// The caller must release the layout with g_object_unref. The layout keeps its own copy of the
// font description, so that is freed at once. The text goes in with its byte length and needs no
// terminating zero.
PangoLayout* MakeLayout(cairo_t* cr, std::string_view text, const Font& font) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = detail::DescribeFont(font);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  return layout;
}

// The top-left corner of text of `size` in `box` as the alignment flags place it.
Point PlaceText(const Rect& box, Size size, unsigned flags) {
  int x = box.left;
  // Center wins when Right is set too. Text 40 wide in a box from 0 to 100 starts at 30; text 140
  // wide starts at -20 and overhangs both sides equally.
  if (flags & dt::Center)
    x = box.left + (box.Width() - size.cx) / 2;
  else if (flags & dt::Right)
    x = box.right - size.cx;
  int y = box.top;
  // Vertical centring needs both flags; text without SingleLine starts at the top of the box.
  if ((flags & dt::VCenter) && (flags & dt::SingleLine)) y = box.top + (box.Height() - size.cy) / 2;
  return {x, y};
}

}  // namespace

// The context is borrowed: whoever passed it in must keep it alive while the canvas is used, and
// still has to destroy it.
Canvas::Canvas(void* cairoContext, Size size) : m_cr(cairoContext), m_size(size), m_ownsContext(false) {}

Canvas::Canvas(Picture& target)
    : m_cr(cairo_create(static_cast<cairo_surface_t*>(target.NativeSurface()))),
      m_size{target.Width(), target.Height()},
      m_ownsContext(true) {}

Canvas::~Canvas() {
  if (m_ownsContext) {
    // The surface is fetched before the context goes, and flushed after it. By then only the
    // Picture's reference holds it, so the picture must outlive its canvas. The flush makes the
    // finished drawing visible to code that reads the pixels directly.
    cairo_surface_t* surface = cairo_get_target(Cr(m_cr));
    cairo_destroy(Cr(m_cr));
    cairo_surface_flush(surface);
  }
}

void Canvas::FillRect(const Rect& rect, Colour colour) {
  cairo_t* cr = Cr(m_cr);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetColour(cr, colour);
  cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
  cairo_fill(cr);
  cairo_restore(cr);
}

void Canvas::CopyPicture(const Picture& picture, const Rect& dest, bool stretch) {
  // Besides skipping empty work, this keeps the scale factors below from dividing by zero.
  if (dest.IsEmpty() || picture.Width() <= 0 || picture.Height() <= 0) return;
  cairo_t* cr = Cr(m_cr);
  cairo_save(cr);
  // The source operator copies alpha too: a clear pixel in the picture clears the one beneath,
  // where BlendPicture would leave it showing.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, dest.left, dest.top, dest.Width(), dest.Height());
  cairo_clip(cr);
  auto* surface = static_cast<cairo_surface_t*>(picture.NativeSurface());
  if (!stretch) {
    // Only the picture's own area is copied: a smaller picture leaves the rest untouched.
    cairo_rectangle(cr, dest.left, dest.top, picture.Width(), picture.Height());
    // Clips intersect, so this one narrows the dest clip: a picture 50 wide in a dest 80 wide
    // touches 50 columns, and one 100 wide is cut at 80.
    cairo_clip(cr);
    cairo_set_source_surface(cr, surface, dest.left, dest.top);
  } else {
    // Translating first keeps the offset unscaled. With dest.left 10 and a picture 20 wide
    // stretched to 60, the factor is 3 and picture column 5 covers columns 25 to 27.
    cairo_translate(cr, dest.left, dest.top);
    cairo_scale(cr, static_cast<double>(dest.Width()) / picture.Width(),
                static_cast<double>(dest.Height()) / picture.Height());
    cairo_set_source_surface(cr, surface, 0, 0);
    // Samples past the picture's edge repeat its border pixels; otherwise they would be clear, and
    // the source operator would write that clearness into the dest.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  }
  cairo_paint(cr);
  cairo_restore(cr);
}

void Canvas::BlendPicture(const Picture& picture, Point at) {
  cairo_t* cr = Cr(m_cr);
  cairo_save(cr);
  // The default operator stays in force here, so the picture is laid over what is there by its
  // alpha.
  cairo_set_source_surface(cr, static_cast<cairo_surface_t*>(picture.NativeSurface()), at.x, at.y);
  cairo_paint(cr);
  cairo_restore(cr);
}

void Canvas::DrawText(std::string_view text, const Rect& box, Colour colour, const Font& font, unsigned flags) {
  if (text.empty() || box.IsEmpty()) return;
  cairo_t* cr = Cr(m_cr);
  cairo_save(cr);
  cairo_rectangle(cr, box.left, box.top, box.Width(), box.Height());
  cairo_clip(cr);
  SetColour(cr, colour);
  // Plain text that ShapedLine accepts skips the pango layout. Wrapping and ellipsis need a layout
  // width, so they take the longer path. This branch returns early and must restore the context
  // itself.
  if (!(flags & (dt::WordBreak | dt::EndEllipsis)) && detail::ShapedLine::Suits(text)) {
    const detail::ShapedLine line(cr, text, font);
    const Point at = PlaceText(box, line.PixelSize(), flags);
    line.Draw(cr, at.x, at.y);
    cairo_restore(cr);
    return;
  }
  PangoLayout* layout = MakeLayout(cr, text, font);
  // SingleLine wins over WordBreak. In single paragraph mode a line break in the text does not
  // start a new line.
  if (flags & dt::SingleLine) {
    pango_layout_set_single_paragraph_mode(layout, TRUE);
  } else if (flags & dt::WordBreak) {
    // Pango takes widths in its own units, PANGO_SCALE to a pixel.
    pango_layout_set_width(layout, box.Width() * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  if (flags & dt::EndEllipsis) {
    pango_layout_set_width(layout, box.Width() * PANGO_SCALE);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  }
  int w = 0;
  int h = 0;
  // Measured only after the mode, width and ellipsis are set, since each can change the size that
  // PlaceText aligns by.
  pango_layout_get_pixel_size(layout, &w, &h);
  const Point at = PlaceText(box, {w, h}, flags);
  cairo_move_to(cr, at.x, at.y);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_restore(cr);
}

Size Canvas::MeasureText(std::string_view text, const Font& font) {
  // The same test as in DrawText, so text drawn without wrapping or ellipsis is measured by the
  // path that draws it.
  if (detail::ShapedLine::Suits(text)) {
    return detail::ShapedLine(Cr(m_cr), text, font).PixelSize();
  }
  PangoLayout* layout = MakeLayout(Cr(m_cr), text, font);
  int w = 0;
  int h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  return {w, h};
}

namespace detail {

PangoFontDescription* DescribeFont(const Font& font) {
  const Font base = Font::Gui();
  PangoFontDescription* desc = pango_font_description_new();
  // Family and size fall back separately: a font that gives only a size gets the desktop's family
  // at that size.
  pango_font_description_set_family(desc, font.family.empty() ? base.family.c_str() : font.family.c_str());
  // An absolute size is in device units, not points, so the screen's resolution does not alter it;
  // 12 pixels become 12 * PANGO_SCALE.
  pango_font_description_set_absolute_size(desc, (font.pixelSize > 0 ? font.pixelSize : base.pixelSize) * PANGO_SCALE);
  pango_font_description_set_weight(desc, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  return desc;
}

}  // namespace detail
}  // namespace os
