// Where the fetch helper (gameclient-fetch) is.
#pragma once

#include <string>

// The helper beside the running executable, else in an installed tree's lib/gameclient/
// beside its bin/ (taken from the executable's own path, so a moved tree still finds
// it); a program inside this build tree falls back to the tree's own helper. Empty when
// none is there.
std::string FetchToolPath();
