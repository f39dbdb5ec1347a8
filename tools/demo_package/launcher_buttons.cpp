// The launcher's button pictures: the site link, minimise and close, each in three
// states. Drawn as operators draw them, on a pure black square: the launcher's front
// window keys out black, so the launcher picture shows around each button.
#include "skin.h"

namespace skin {
namespace {

enum class State { Normal, Pressed, Hover };

void Face(CPainter& p, State state, double radius) {
  const double w = p.Width();
  const double h = p.Height();
  Rgba top = kBrightRed;
  Rgba bottom = kDeepRed;
  Rgba border = kGold;
  if (state == State::Pressed) top = kDeepRed, bottom = kRed;
  if (state == State::Hover) top = Colour(190, 40, 40), bottom = kRed, border = kPaleGold;
  cairo_set_source_rgb(p.Cr(), 0, 0, 0);
  cairo_paint(p.Cr());
  p.RoundedRect(1, 1, w - 2, h - 2, radius);
  p.FillVertical(top, bottom, 0, h);
  p.RoundedRect(1, 1, w - 2, h - 2, radius);
  p.Stroke(border, 1.5);
}

template <typename DrawFace>
ButtonPictures ThreeStates(int w, int h, DrawFace draw) {
  ButtonPictures pictures;
  for (State s : {State::Normal, State::Pressed, State::Hover}) {
    CPainter p(w, h);
    draw(p, s);
    const std::string png = p.Png();
    if (s == State::Normal) pictures.normal = png;
    if (s == State::Pressed) pictures.pressed = png;
    if (s == State::Hover) pictures.hover = png;
  }
  return pictures;
}

Rgba Ink(State s) { return s == State::Hover ? kPaleGold : kGold; }
double Shift(State s) { return s == State::Pressed ? 1 : 0; }

}  // namespace

ButtonPictures DrawSiteButton() {
  return ThreeStates(kSiteButton.w, kSiteButton.h, [](CPainter& p, State s) {
    Face(p, s, 8);
    p.Text("官方网站", Shift(s), Shift(s), p.Width(), p.Height(), 15, Ink(s));
  });
}

ButtonPictures DrawMinimiseButton() {
  return ThreeStates(kMinimiseButton.w, kMinimiseButton.h, [](CPainter& p, State s) {
    Face(p, s, 15);
    const double c = p.Width() / 2.0 + Shift(s);
    p.Line(c - 6, c + 3, c + 6, c + 3, Ink(s), 2.5);
  });
}

ButtonPictures DrawCloseButton() {
  return ThreeStates(kCloseButton.w, kCloseButton.h, [](CPainter& p, State s) {
    Face(p, s, 15);
    const double c = p.Width() / 2.0 + Shift(s);
    cairo_set_line_cap(p.Cr(), CAIRO_LINE_CAP_ROUND);
    p.Line(c - 5, c - 5, c + 5, c + 5, Ink(s), 2.5);
    p.Line(c + 5, c - 5, c - 5, c + 5, Ink(s), 2.5);
  });
}

}  // namespace skin
