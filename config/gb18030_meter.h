// How many bytes a character takes in GB18030, the 8-bit code page of the Chinese
// Windows systems packages are made on: the fixed text widths are counted in it.
#pragma once

#include <cstddef>
#include <string_view>

// Bytes of one UTF-8 character (its whole sequence) in GB18030: 1 for ASCII, 2 for the
// GBK characters (Chinese among them), 4 for the others. A sequence that is not one
// well-formed character, or one the converter refuses, counts its own bytes. Counted
// from a table (config/gb18030_ranges.h), so no converter is loaded.
std::size_t Gb18030CharacterBytes(std::string_view character);
