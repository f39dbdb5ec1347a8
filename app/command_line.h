// The program's options, read before the toolkit starts: --help and --version print and
// end the run; any other first argument beginning with "--" is refused with the usage;
// anything else is left to the launcher as its start URL.
#pragma once

#include <optional>

// The exit status when the run ends at the options, or none when it goes on.
std::optional<int> HandleOptions(int argc, char** argv);
