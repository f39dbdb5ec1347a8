// Drawing for the demo package generator: a cairo ARGB32 image with the few shapes
// the skin needs, text through pango (so Chinese text finds a font), and PNG output.
#pragma once

#include <cairo.h>

#include <string>

struct Rgba {
  double r, g, b, a = 1.0;
};

// Colours 0-255 with an optional opacity 0-1.
constexpr Rgba Colour(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

class CPainter {
 public:
  CPainter(int width, int height);
  ~CPainter();
  CPainter(const CPainter&) = delete;
  CPainter& operator=(const CPainter&) = delete;

  cairo_t* Cr() { return m_cr; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Path of a rectangle with rounded corners (radius clamped to fit).
  void RoundedRect(double x, double y, double w, double h, double radius);
  void Fill(const Rgba& c);
  void Stroke(const Rgba& c, double width);
  // Fills the current path with a vertical gradient from `top` (at y0) to `bottom` (at y1).
  void FillVertical(const Rgba& top, const Rgba& bottom, double y0, double y1);
  void FillHorizontal(const Rgba& left, const Rgba& right, double x0, double x1);
  void Line(double x0, double y0, double x1, double y1, const Rgba& c, double width);
  // Text centred in the box, in the given pixel size; bold when asked.
  void Text(const std::string& text, double x, double y, double w, double h, double size, const Rgba& c,
            bool bold = true);
  // The same text with a soft dark shadow and a gold outline, for titles.
  void TitleText(const std::string& text, double x, double y, double w, double h, double size);

  std::string Png() const;

 private:
  int m_width;
  int m_height;
  cairo_surface_t* m_surface;
  cairo_t* m_cr;
};
