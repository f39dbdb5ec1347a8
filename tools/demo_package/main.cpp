// demo_package: writes the demo configuration package (config.zip) of the game client,
// a dark red and gold skin whose endpoints point at the loopback demo platform.
//   demo_package --out PATH [--platform-port N] [--first-url TEXT]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ini_text.h"
#include "skin.h"
#include "zip_writer.h"

namespace {

// Goes to stdout when help was asked for and to stderr after bad arguments.
void Usage(FILE* to) {
  std::fprintf(to,
               "usage: demo_package --out PATH [--platform-port N] [--first-url TEXT]\n"
               "Writes the demo config.zip. The platform port (default 18080) is used by the\n"
               "login link, the link buttons and urlplatform; --first-url opens the game window\n"
               "directly on that address.\n");
}

// Fills options and returns false on an unknown option, a missing value, a bad port or no --out;
// --help ends the program here with status 0.
bool ParseArgs(int argc, char** argv, DemoOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that stands last without its value matches no branch that needs one and ends in
    // the final else.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      std::exit(0);
    } else if (arg == "--out" && hasValue) {
      options.out = argv[++i];
    } else if (arg == "--platform-port" && hasValue) {
      char* end = nullptr;
      const long port = std::strtol(argv[++i], &end, 10);
      // Rejects trailing text such as "80x"; an empty value parses as 0 and fails the lower bound.
      if (*end != '\0' || port < 1 || port > 65535) return false;
      options.platformPort = static_cast<int>(port);
    } else if (arg == "--first-url" && hasValue) {
      options.firstUrl = argv[++i];
    } else {
      return false;
    }
  }
  return !options.out.empty();
}

}  // namespace

int main(int argc, char** argv) {
  DemoOptions options;
  if (!ParseArgs(argc, argv, options)) {
    Usage(stderr);
    return 2;
  }
  // Drawn once and used for both cg.txt and style.png, so that the picture numbers in the text
  // match the image.
  const skin::StyleSheet sheet = skin::DrawStyleSheet();
  const skin::ButtonPictures site = skin::DrawSiteButton();
  const skin::ButtonPictures minimise = skin::DrawMinimiseButton();
  const skin::ButtonPictures close = skin::DrawCloseButton();
  // The numbers 2 to 4 belong to [link2] to [link4] in cg.txt, so the order of the links there and
  // these names must change together. The endings _n, _d and _o hold the normal, pressed and hover
  // pictures.
  const std::vector<std::pair<std::string, std::string>> items = {
      {"config/cg.txt", BuildIniText(options, sheet)},
      {"config/main1.png", skin::DrawMainPicture()},
      {"config/style.png", sheet.png},
      {"config/logo.png", skin::DrawLogo()},
      {"config/2_n.png", site.normal},
      {"config/2_d.png", site.pressed},
      {"config/2_o.png", site.hover},
      {"config/3_n.png", minimise.normal},
      {"config/3_d.png", minimise.pressed},
      {"config/3_o.png", minimise.hover},
      {"config/4_n.png", close.normal},
      {"config/4_d.png", close.pressed},
      {"config/4_o.png", close.hover},
  };
  // A failed write exits with 1, which tells it apart from the 2 for bad arguments.
  if (!WriteZipFile(options.out, items)) {
    std::fprintf(stderr, "demo_package: cannot write %s\n", options.out.c_str());
    return 1;
  }
  return 0;
}
