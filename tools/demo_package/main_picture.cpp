// main1.png: the launcher's translucent, shaped picture. A rounded body with a crest on
// top, a soft gold glow around its outline (partly transparent), fully clear corners,
// and a framed panel where the login page's browser sits.
#include <cmath>

#include "skin.h"

namespace skin {
namespace {

constexpr double kBodyTop = 44;
constexpr double kInset = 12;  // room for the glow

// The outline as one path: the rounded body whose top edge rises into a crest.
void Outline(CPainter& p) {
  cairo_t* cr = p.Cr();
  const double left = kInset;
  const double right = kMainWidth - kInset;
  const double top = kBodyTop;
  const double bottom = kMainHeight - kInset;
  const double r = 34;
  const double mid = kMainWidth / 2.0;
  cairo_new_sub_path(cr);
  cairo_arc(cr, left + r, top + r, r, M_PI, 3 * M_PI / 2);
  cairo_line_to(cr, mid - 170, top);
  cairo_curve_to(cr, mid - 120, top - 6, mid - 110, 8, mid, 6);
  cairo_curve_to(cr, mid + 110, 8, mid + 120, top - 6, mid + 170, top);
  cairo_arc(cr, right - r, top + r, r, -M_PI / 2, 0);
  cairo_arc(cr, right - r, bottom - r, r, 0, M_PI / 2);
  cairo_arc(cr, left + r, bottom - r, r, M_PI / 2, M_PI);
  cairo_close_path(cr);
}

}  // namespace

std::string DrawMainPicture() {
  CPainter p(kMainWidth, kMainHeight);
  cairo_t* cr = p.Cr();

  // Glow: wide faint strokes of the outline, narrowing and strengthening.
  for (int i = 0; i < 6; ++i) {
    Outline(p);
    p.Stroke(Colour(230, 170, 70, 0.05 + 0.04 * i), 22 - 3.5 * i);
  }
  // Body.
  Outline(p);
  p.FillVertical(Colour(112, 16, 20), Colour(34, 3, 5), 0, kMainHeight);
  // A warm light from the top centre.
  Outline(p);
  cairo_pattern_t* light = cairo_pattern_create_radial(kMainWidth / 2.0, 40, 10, kMainWidth / 2.0, 40, 420);
  cairo_pattern_add_color_stop_rgba(light, 0, 1.0, 0.75, 0.35, 0.35);
  cairo_pattern_add_color_stop_rgba(light, 1, 1.0, 0.75, 0.35, 0.0);
  cairo_set_source(cr, light);
  cairo_fill(cr);
  cairo_pattern_destroy(light);
  // Gold rim and an inner fine line.
  Outline(p);
  p.Stroke(kGold, 2.5);
  p.RoundedRect(kInset + 7, kBodyTop + 7, kMainWidth - 2 * kInset - 14, kMainHeight - kBodyTop - kInset - 14, 28);
  p.Stroke(Colour(214, 170, 80, 0.45), 1);

  // Title on the crest.
  p.TitleText("神域传说", kMainWidth / 2.0 - 160, 10, 320, 64, 40);

  // The browser's panel: a dark inset with a gold frame, slightly larger than the browser.
  p.RoundedRect(kBrowser.x - 6, kBrowser.y - 6, kBrowser.w + 12, kBrowser.h + 12, 8);
  p.Fill(Colour(20, 2, 3, 0.85));
  p.RoundedRect(kBrowser.x - 6, kBrowser.y - 6, kBrowser.w + 12, kBrowser.h + 12, 8);
  p.Stroke(kFrameGold, 1.5);
  p.Text("正在连接登录服务器…", kBrowser.x, kBrowser.y, kBrowser.w, kBrowser.h, 18, Colour(214, 170, 80, 0.7),
         false);

  // Footer text beside the site button.
  p.Text("本游戏适合 18 岁以上玩家 · 抵制不良游戏 · 合理安排时间", 200, kSiteButton.y, 560, kSiteButton.h, 13,
         Colour(214, 170, 80, 0.75), false);
  return p.Png();
}

std::string DrawLogo() {
  CPainter p(kLogo.w, kLogo.h);
  cairo_rectangle(p.Cr(), 0, 0, kLogo.w, kLogo.h);
  // The strip's gradient over the logo's own height, so it blends into the top edge.
  p.FillVertical(Colour(120 - 2 * 2, 18, 22), Colour(62, 7, 10), 0, kLogo.h);
  cairo_arc(p.Cr(), 13, kLogo.h / 2.0, 10, 0, 2 * M_PI);
  p.FillVertical(kPaleGold, Colour(170, 110, 40), 3, kLogo.h - 3);
  p.Text("神", 3, 0, 20, kLogo.h, 14, Colour(90, 10, 12));
  p.TitleText("神域传说", 26, 0, kLogo.w - 26, kLogo.h, 17);
  return p.Png();
}

}  // namespace skin
