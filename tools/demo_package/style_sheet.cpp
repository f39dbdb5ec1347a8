// style.png: the game window's eight frame edges and every game button's three state
// pictures (normal, pushed, hover, stacked with a gap), which the GM chat window's
// close button shares with the game window's close button.
#include <cmath>

#include "skin.h"

namespace skin {
namespace {

constexpr int kButtonHeight = 20;
constexpr int kGap = 2;

const Rgba kStripTop = Colour(120, 18, 22);
const Rgba kStripBottom = Colour(58, 6, 9);
const Rgba kSideFill = Colour(70, 8, 12);

// The strip's colour at height y (0..kStripHeight), for backgrounds that sit on it.
Rgba StripAt(double y) {
  // 0 at the top and 1 at the bottom: y 15 of 30 gives 0.5, so red is 89, halfway between 120 and
  // 58.
  const double t = y / kStripHeight;
  return {kStripTop.r + (kStripBottom.r - kStripTop.r) * t, kStripTop.g + (kStripBottom.g - kStripTop.g) * t,
          kStripTop.b + (kStripBottom.b - kStripTop.b) * t, 1.0};
}

void Rect(CPainter& p, double x, double y, double w, double h) { cairo_rectangle(p.Cr(), x, y, w, h); }

// Lays the edges side by side from x 0 at the top of the sheet, 68 pixels in all. The order of the
// add calls fixes their gamePic indices 1 to 8, so reordering them renumbers the pieces.
void DrawEdges(CPainter& p, std::vector<Piece>& pieces) {
  int x = 0;
  // The lambda returns a copy of the piece, which stays valid when a later push_back moves the
  // vector's storage.
  auto add = [&](const char* key, int w, int h) {
    pieces.push_back({key, x, 0, w, h, 0});
    x += w;
    return pieces.back();
  };
  const int s = kSide;
  const int strip = kStripHeight;
  // 1 top-left, 2 top, 3 top-right: the caption strip, gold along the outside.
  for (const char* key : {"edgeTopLeft", "edgeTop", "edgeTopRight"}) {
    // The key is compared as a std::string because comparing two char pointers would compare
    // addresses. The middle piece is 16 wide, the corners 6.
    const Piece e = add(key, key == std::string("edgeTop") ? 16 : s, strip);
    Rect(p, e.x, 0, e.w, strip);
    p.FillVertical(kStripTop, kStripBottom, 0, strip);
    // A 1 pixel line centred on a half coordinate covers exactly one pixel row; on a whole
    // coordinate it would blur over two.
    p.Line(e.x, 0.5, e.x + e.w, 0.5, kGold, 1);
    p.Line(e.x, strip - 0.5, e.x + e.w, strip - 0.5, kFrameGold, 1);
    if (e.key == "edgeTopLeft") p.Line(e.x + 0.5, 0, e.x + 0.5, strip, kGold, 1);
    if (e.key == "edgeTopRight") p.Line(e.x + e.w - 0.5, 0, e.x + e.w - 0.5, strip, kGold, 1);
  }
  // 4 left, 5 right: a gold outer line and a darker inner one.
  for (const char* key : {"edgeLeft", "edgeRight"}) {
    const Piece e = add(key, s, 16);
    const bool left = e.key == "edgeLeft";
    Rect(p, e.x, 0, e.w, e.h);
    p.Fill(kSideFill);
    // The gold line goes on the side away from the game: for edgeRight at x 34 and 6 wide it is at
    // 39.5, and the darker line at 34.5.
    p.Line(e.x + (left ? 0.5 : e.w - 0.5), 0, e.x + (left ? 0.5 : e.w - 0.5), e.h, kGold, 1);
    p.Line(e.x + (left ? e.w - 0.5 : 0.5), 0, e.x + (left ? e.w - 0.5 : 0.5), e.h, kFrameGold, 1);
  }
  // 6 bottom-left, 7 bottom, 8 bottom-right.
  for (const char* key : {"edgeBottomLeft", "edgeBottom", "edgeBottomRight"}) {
    const Piece e = add(key, key == std::string("edgeBottom") ? 16 : s, s);
    Rect(p, e.x, 0, e.w, e.h);
    p.Fill(kSideFill);
    p.Line(e.x, e.h - 0.5, e.x + e.w, e.h - 0.5, kGold, 1);
    if (e.key == "edgeBottom") p.Line(e.x, 0.5, e.x + e.w, 0.5, kFrameGold, 1);
    if (e.key == "edgeBottomLeft") p.Line(e.x + 0.5, 0, e.x + 0.5, e.h, kGold, 1);
    if (e.key == "edgeBottomRight") p.Line(e.x + e.w - 0.5, 0, e.x + e.w - 0.5, e.h, kGold, 1);
  }
}

// The glyph of an icon button, centred in (x, y, w, h).
void DrawGlyph(CPainter& p, const std::string& key, double x, double y, double w, double h, const Rgba& c) {
  cairo_t* cr = p.Cr();
  const double cx = x + w / 2;
  const double cy = y + h / 2;
  // The round cap stays set on the context for later strokes too. Keys without a branch below,
  // such as "text" and "chat", get no glyph.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (key == "close") {
    p.Line(cx - 4, cy - 4, cx + 4, cy + 4, c, 2);
    p.Line(cx + 4, cy - 4, cx - 4, cy + 4, c, 2);
  } else if (key == "maximise") {
    Rect(p, cx - 5, cy - 4, 10, 8);
    p.Stroke(c, 1.5);
    p.Line(cx - 5, cy - 3, cx + 5, cy - 3, c, 2);
  } else if (key == "restore") {
    Rect(p, cx - 2, cy - 5, 7, 6);
    // Both windows are outlines only, so the back one shows through where they overlap.
    p.Stroke(c, 1.2);
    Rect(p, cx - 5, cy - 2, 7, 6);
    p.Stroke(c, 1.5);
  } else if (key == "minimise") {
    p.Line(cx - 5, cy + 3, cx + 5, cy + 3, c, 2);
  } else if (key == "tray") {
    p.Line(cx, cy - 5, cx, cy + 2, c, 1.5);
    p.Line(cx - 3, cy - 1, cx, cy + 2, c, 1.5);
    p.Line(cx + 3, cy - 1, cx, cy + 2, c, 1.5);
    p.Line(cx - 5, cy + 5, cx + 5, cy + 5, c, 1.5);
  } else if (key == "fullscreen") {
    // Each of the four corners gets two arms, running from 5 pixels off the centre to 2.
    for (int sx : {-1, 1}) {
      for (int sy : {-1, 1}) {
        p.Line(cx + sx * 5, cy + sy * 5, cx + sx * 2, cy + sy * 5, c, 1.5);
        p.Line(cx + sx * 5, cy + sy * 5, cx + sx * 5, cy + sy * 2, c, 1.5);
      }
    }
  } else if (key == "reload") {
    // The arc leaves 0.9 radians open at the right, where the two lines of the arrowhead go.
    cairo_arc(cr, cx, cy, 4.5, 0.3, 2 * M_PI - 0.6);
    p.Stroke(c, 1.5);
    p.Line(cx + 4.5, cy - 3, cx + 4.5, cy + 0.5, c, 1.5);
    p.Line(cx + 4.5, cy - 3, cx + 1.5, cy - 2.5, c, 1.5);
  } else if (key == "clearcache") {
    Rect(p, cx - 3.5, cy - 2, 7, 7.5);
    p.Stroke(c, 1.3);
    p.Line(cx - 5, cy - 3.5, cx + 5, cy - 3.5, c, 1.5);
    p.Line(cx - 1.5, cy - 5.5, cx + 1.5, cy - 5.5, c, 1.5);
    p.Line(cx, cy - 0.5, cx, cy + 4, c, 1);
  }
}

// The numeric values set the stacking order, since DrawButtons multiplies them into the y
// position.
enum class State { Normal, Pushed, Hover };

// `top` is the y of this state's picture; piece.y is that of the first state only.
void DrawButtonState(CPainter& p, const Piece& piece, State state, int top) {
  const double x = piece.x;
  const double y = top;
  const double w = piece.w;
  const double h = piece.h;
  // Opaque background matching the strip where the button sits, so no corner is clear.
  Rect(p, x, y, w, h);
  // Samples the strip from 5 pixels down, which centres a 20 pixel button in the 30 pixel strip.
  p.FillVertical(StripAt(5), StripAt(5 + h), y, y + h);
  // The anchor is bare strip background, the same in all three states.
  if (piece.key == "anchor") return;

  const bool chat = piece.key == "chat";
  Rgba fillTop = kRed;
  Rgba fillBottom = kDeepRed;
  Rgba border = kFrameGold;
  Rgba glyph = kGold;
  // Pushed swaps the two ends of the gradient, and the glyph moves by one pixel further down, so
  // the button looks sunken.
  if (state == State::Pushed) fillTop = kDeepRed, fillBottom = kRed, border = kGold;
  if (state == State::Hover) {
    // The chat button blinks between its normal and hover pictures: make hover loud.
    fillTop = chat ? Colour(220, 90, 40) : kBrightRed;
    fillBottom = chat ? Colour(150, 35, 22) : kRed;
    border = kPaleGold;
    glyph = kPaleGold;
  }
  p.RoundedRect(x + 0.5, y + 0.5, w - 1, h - 1, 4);
  p.FillVertical(fillTop, fillBottom, y, y + h);
  // The fill cleared the path, so the border needs it again. The half pixel inset keeps the 1
  // pixel line inside the piece.
  p.RoundedRect(x + 0.5, y + 0.5, w - 1, h - 1, 4);
  p.Stroke(border, 1);
  const double shift = state == State::Pushed ? 1 : 0;
  DrawGlyph(p, piece.key, x + shift, y + shift, w, h, glyph);
}

// Places the buttons in a row under the edges, 2 pixels apart. They follow the eight edges in the
// list, so "close" is gamePic 9 and "anchor" is 19.
void DrawButtons(CPainter& p, std::vector<Piece>& pieces) {
  int x = 0;
  const int y = kStripHeight + 2;
  auto add = [&](const char* key, int w) {
    Piece piece{key, x, y, w, kButtonHeight, kGap};
    x += w + 2;
    for (State s : {State::Normal, State::Pushed, State::Hover}) {
      // With y 32 the three pictures start at 32, 54 and 76.
      DrawButtonState(p, piece, s, y + static_cast<int>(s) * (kButtonHeight + kGap));
    }
    // One entry stands for all three states; a reader finds the others from the height and the
    // interval.
    pieces.push_back(piece);
  };
  for (const char* key :
       {"close", "maximise", "restore", "minimise", "tray", "fullscreen", "reload", "clearcache"}) {
    add(key, 24);
  }
  add("text", 60);
  add("chat", 72);
  add("anchor", 4);
}

}  // namespace

// Returns 0 for an unknown key, which cannot be mistaken for a piece because indices start at 1.
int StyleSheet::IndexOf(const std::string& key) const {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].key == key) return static_cast<int>(i) + 1;
  }
  return 0;
}

StyleSheet DrawStyleSheet() {
  // The height is 30 + 2 + 60 + 4 = 96, ending exactly at the last hover picture. The buttons
  // reach x 348, so a wider or additional one must still fit in 400.
  CPainter p(400, kStripHeight + 2 + 3 * kButtonHeight + 2 * kGap);
  StyleSheet sheet;
  // Edges come first because of their index order, and because DrawGlyph sets round caps that
  // would make the edge lines run into neighbouring pieces.
  DrawEdges(p, sheet.pieces);
  DrawButtons(p, sheet.pieces);
  sheet.png = p.Png();
  return sheet;
}

}  // namespace skin
