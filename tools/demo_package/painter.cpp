/*
 * Wraps one cairo image and its context, which hold the state the methods share: the current path,
 * the source colour and the line width. Shape methods only add to the path, and a fill or stroke
 * then paints and clears it, so a shape that needs both must be built twice. Text is laid out by
 * pango, centred in a box and painted through the same context, and the finished image is encoded
 * to PNG bytes in memory.
 */
#include "painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

// The context is created from m_surface, so the class must keep declaring m_surface before m_cr.
CPainter::CPainter(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {}

CPainter::~CPainter() {
  cairo_destroy(m_cr);
  cairo_surface_destroy(m_surface);
}

void CPainter::RoundedRect(double x, double y, double w, double h, double radius) {
  // Half of each side is the largest radius that fits: radius 8 on a 10 by 6 box becomes 3.
  const double r = std::min({radius, w / 2, h / 2});
  // Without a new sub-path, cairo would draw a line from any earlier current point to the first
  // arc.
  cairo_new_sub_path(m_cr);
  // Angles run clockwise on screen because y points down. Each arc is joined to the one before by
  // a straight line, which makes the sides.
  cairo_arc(m_cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(m_cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(m_cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(m_cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(m_cr);
}

void CPainter::Fill(const Rgba& c) {
  cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a);
  cairo_fill(m_cr);
}

void CPainter::Stroke(const Rgba& c, double width) {
  cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a);
  cairo_set_line_width(m_cr, width);
  cairo_stroke(m_cr);
}

void CPainter::FillVertical(const Rgba& top, const Rgba& bottom, double y0, double y1) {
  // Only y differs between the two end points, so the colour is constant along a row. Above y0 and
  // below y1 the end colours continue.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(m_cr, p);
  cairo_fill(m_cr);
  // The context holds its own reference to the pattern, so this one can be dropped.
  cairo_pattern_destroy(p);
}

void CPainter::FillHorizontal(const Rgba& left, const Rgba& right, double x0, double x1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, left.r, left.g, left.b, left.a);
  cairo_pattern_add_color_stop_rgba(p, 1, right.r, right.g, right.b, right.a);
  cairo_set_source(m_cr, p);
  cairo_fill(m_cr);
  cairo_pattern_destroy(p);
}

void CPainter::Line(double x0, double y0, double x1, double y1, const Rgba& c, double width) {
  cairo_move_to(m_cr, x0, y0);
  cairo_line_to(m_cr, x1, y1);
  Stroke(c, width);
}

namespace {

PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, double size, bool bold) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Zen Hei, Noto Sans CJK SC, Sans");
  // The absolute size is in pixels times PANGO_SCALE (1024), so 14 becomes 14336 whatever the font
  // resolution.
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

// Text larger than the box gets a negative offset and spills over both sides equally; nothing is
// clipped.
void MoveToCentre(cairo_t* cr, PangoLayout* layout, double x, double y, double w, double h) {
  int tw = 0;
  int th = 0;
  pango_layout_get_pixel_size(layout, &tw, &th);
  cairo_move_to(cr, x + (w - tw) / 2, y + (h - th) / 2);
}

}  // namespace

void CPainter::Text(const std::string& text, double x, double y, double w, double h, double size, const Rgba& c,
                    bool bold) {
  PangoLayout* layout = MakeLayout(m_cr, text, size, bold);
  MoveToCentre(m_cr, layout, x, y, w, h);
  cairo_set_source_rgba(m_cr, c.r, c.g, c.b, c.a);
  pango_cairo_show_layout(m_cr, layout);
  g_object_unref(layout);
}

void CPainter::TitleText(const std::string& text, double x, double y, double w, double h, double size) {
  PangoLayout* layout = MakeLayout(m_cr, text, size, true);
  // Shadow, then a dark outline, then a gold face with a vertical gradient.
  MoveToCentre(m_cr, layout, x + 2, y + 3, w, h);
  cairo_set_source_rgba(m_cr, 0.08, 0.0, 0.0, 0.55);
  pango_cairo_show_layout(m_cr, layout);
  MoveToCentre(m_cr, layout, x, y, w, h);
  pango_cairo_layout_path(m_cr, layout);
  cairo_set_source_rgba(m_cr, 0.25, 0.05, 0.02, 1.0);
  cairo_set_line_width(m_cr, 3);
  // The path is kept for the gold fill below, which covers the inner half of the 3 pixel stroke
  // and leaves about 1.5 pixels of dark outline.
  cairo_stroke_preserve(m_cr);
  // The gradient spans the middle 60% of the box: y 10 and h 64 give 22.8 to 61.2.
  FillVertical(Colour(255, 240, 180), Colour(214, 150, 50), y + h * 0.2, y + h * 0.8);
  g_object_unref(layout);
}

namespace {

// Cairo hands over the PNG in chunks, so each call appends to the string behind `closure`.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string CPainter::Png() const {
  std::string bytes;
  cairo_surface_flush(m_surface);
  cairo_surface_write_to_png_stream(m_surface, AppendToString, &bytes);
  return bytes;
}
