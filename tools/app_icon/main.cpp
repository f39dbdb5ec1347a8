// Writes the application icon, as the program draws it, into a hicolor icon theme tree:
// app_icon --out DIR [--name NAME] gives DIR/hicolor/NxN/apps/NAME.png for each size.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/application_icon.h"

int main(int argc, char** argv) {
  std::string out;
  std::string name = "gameclient";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    if (std::strcmp(argv[i], "--name") == 0) name = argv[i + 1];
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: app_icon --out DIR [--name NAME]\n");
    return 2;
  }
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string side = std::to_string(size);
    const auto dir = std::filesystem::path(out) / "hicolor" / (side + "x" + side) / "apps";
    std::filesystem::create_directories(dir);
    const auto icon = DrawApplicationIcon(size);
    const std::string path = (dir / (name + ".png")).string();
    if (!icon || !icon->SavePng(path.c_str())) {
      std::fprintf(stderr, "app_icon: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
