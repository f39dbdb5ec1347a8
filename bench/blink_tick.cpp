// The cost of one blink step's pictures, two ways: loading config/style.png from the
// package and cutting the chat button's three pictures on every tick, or copying three
// pictures cut once. Usage: blink_tick PACKAGE.zip [google benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "config/cut_bitmap.h"
#include "config/game_config.h"

namespace {

CGameConfig g_config;
// Points into g_config.gamePics, so that list must not change once main has set this. Both
// benchmarks dereference it without a check; main runs them only when it is set.
const GamePicEntry* g_pic = nullptr;

void ReloadAndCut(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<os::Picture> style;
    if (!g_config.LoadImage(CGameConfig::kStyleItem, style)) state.SkipWithError("no style.png");
    // The three pictures lie one below the other with a gap between them: with height 30 and
    // interval 2 the step is 32, so they start at y, y + 32 and y + 64.
    const int step = g_pic->height + g_pic->interval;
    for (int i = 0; i < 3; ++i)
      benchmark::DoNotOptimize(CutBitmap(*style, g_pic->x, g_pic->y + i * step, g_pic->width, g_pic->height));
  }
}

void CopyKept(benchmark::State& state) {
  std::unique_ptr<os::Picture> style;
  g_config.LoadImage(CGameConfig::kStyleItem, style);
  const int step = g_pic->height + g_pic->interval;
  std::unique_ptr<os::Picture> kept[3];
  // Loading and cutting happen before the timed loop, so only the copies are measured.
  for (int i = 0; i < 3; ++i) kept[i] = CutBitmap(*style, g_pic->x, g_pic->y + i * step, g_pic->width, g_pic->height);
  for (auto _ : state) {
    for (const auto& picture : kept) benchmark::DoNotOptimize(picture->Cut(0, 0, picture->Width(), picture->Height()));
  }
}

BENCHMARK(ReloadAndCut)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyKept)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !g_config.OpenPackage(argv[1]) || !g_config.LoadIni("config/cg.txt") || !g_config.Parse()) {
    std::fprintf(stderr, "usage: blink_tick PACKAGE.zip [benchmark options]\n");
    return 2;
  }
  for (const GameButtonEntry& entry : g_config.gameButtons) {
    // Image numbers count from 1, so image 1 is gamePics[0], and 0 or a number past the end is
    // passed over. The loop does not stop at a match: the last fitting button wins.
    if (entry.type == 14 && entry.image >= 1 && entry.image <= static_cast<int>(g_config.gamePics.size()))
      g_pic = &g_config.gamePics[static_cast<std::size_t>(entry.image - 1)];
  }
  if (!g_pic) {
    std::fprintf(stderr, "blink_tick: the package has no chat button with a picture\n");
    return 2;
  }
  // Drops the package path before the benchmark library parses its options: "blink_tick p.zip --x"
  // becomes "blink_tick --x".
  argv[1] = argv[0];
  --argc;
  ++argv;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
