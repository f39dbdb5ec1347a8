// config/cg.txt of the demo package, made from the same layout as its pictures.
#pragma once

#include <string>

#include "skin.h"

struct DemoOptions {
  std::string out;
  int platformPort = 18080;
  std::string firstUrl;
};

std::string BuildIniText(const DemoOptions& options, const skin::StyleSheet& sheet);
