// The client's native start-up path in process, as LauncherApp::InitInstance walks it:
// the package opened (mapped), its INI text loaded and parsed, the main picture
// decoded. Usage: startup_path PACKAGE.zip [google benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "config/game_config.h"

namespace {

std::string g_package;

void StartUpPath(benchmark::State& state) {
  for (auto _ : state) {
    CGameConfig config;
    std::unique_ptr<os::Picture> main;
    if (!config.OpenPackage(g_package) || !config.LoadIni(CGameConfig::kIniItem) || !config.Parse() ||
        !config.LoadBitmap(CGameConfig::kMainPictureItem, main)) {
      state.SkipWithError("the package did not load");
      break;
    }
    benchmark::DoNotOptimize(main.get());
  }
}

BENCHMARK(StartUpPath)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_path PACKAGE.zip [benchmark options]\n");
    return 2;
  }
  g_package = argv[1];
  argv[1] = argv[0];
  --argc;
  ++argv;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
