// The package's webgl setting ([global] of config/cg.txt): what it asks of WebGL for
// the game's pages.
#pragma once

#include <string>

// Auto: offered where GL runs on a GPU, withheld under software GL, where a 2D engine
// draws several times faster on its canvas renderer. On: always offered (a 3D game).
// Off: never offered.
enum class WebglChoice { Auto, On, Off };

// "on" or "off" in any case (1 and 0 too); anything else, "auto" included, is Auto.
WebglChoice WebglChoiceOf(std::string value);

// "auto", "on" or "off".
const char* WebglChoiceName(WebglChoice choice);
