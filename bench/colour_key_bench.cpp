// The launcher's black colour key, per repaint: the key pass over the 700 x 360 login page
// area of a drawn window look, and the input region the throttle takes from the whole
// 820 x 520 look (row runs, then the cairo region the X server gets). The page is a
// login page with a black background, coloured boxes and a band of text-like strokes.
// Usage: colour_key [google benchmark options]
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <memory>
#include <vector>

#include "os/canvas.h"
#include "os/colour_key.h"
#include "os/picture.h"

namespace {

constexpr int kLookWidth = 820;
constexpr int kLookHeight = 520;
constexpr os::Rect kPage{60, 100, 760, 460};

std::unique_ptr<os::Picture> DrawnLook() {
  auto look = os::Picture::Create(kLookWidth, kLookHeight);
  os::Canvas canvas(*look);
  canvas.FillRect(kPage, os::Rgb(0, 0, 0));
  for (int i = 0; i < 12; ++i)
    canvas.FillRect(os::Rect::FromXYWH(kPage.left + 20 + 55 * i, kPage.top + 30, 40, 60),
                    os::Rgb(30 + 15 * i, 120, 200));
  for (int y = kPage.top + 200; y < kPage.top + 260; ++y)
    for (int x = kPage.left + 40; x < kPage.right - 40; x += 3)
      canvas.FillRect(os::Rect::FromXYWH(x, y, (x + y) % 2 + 1, 1), os::Rgb(240, 230, 200));
  canvas.FillRect({716, 58, 782, 88}, os::Rgb(150, 20, 20));  // the buttons
  return look;
}

void KeyPassOverThePage(benchmark::State& state) {
  const auto drawn = DrawnLook();
  for (auto _ : state) {
    state.PauseTiming();
    auto look = drawn->Cut(0, 0, kLookWidth, kLookHeight);  // a fresh repaint each round
    state.ResumeTiming();
    os::ApplyColourKey(*look, kPage, os::Rgb(0, 0, 0));
    benchmark::DoNotOptimize(look->PixelAt(kPage.left, kPage.top));
  }
}

void InputRegionOfTheWholeLook(benchmark::State& state) {
  auto look = DrawnLook();
  os::ApplyColourKey(*look, {0, 0, kLookWidth, kLookHeight}, os::Rgb(0, 0, 0));
  for (auto _ : state) {
    std::vector<cairo_rectangle_int_t> rects;
    for (const os::Rect& run : os::VisibleRuns(*look)) rects.push_back({run.left, run.top, run.Width(), run.Height()});
    cairo_region_t* region = cairo_region_create_rectangles(rects.data(), static_cast<int>(rects.size()));
    benchmark::DoNotOptimize(cairo_region_num_rectangles(region));
    cairo_region_destroy(region);
  }
}

BENCHMARK(KeyPassOverThePage)->Unit(benchmark::kMicrosecond);
BENCHMARK(InputRegionOfTheWholeLook)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
