// The code points of the Basic Multilingual Plane that GB18030 writes as two bytes, as
// sorted, disjoint ranges (generated from glibc's converter). ASCII takes one byte and
// every other code point four.
#pragma once

#include <cstddef>

struct Gb18030Range {
  char32_t first;
  char32_t last;
};

extern const Gb18030Range kGb18030TwoByteRanges[];
extern const std::size_t kGb18030TwoByteRangeCount;
// Those the converter refuses (private-use code points of an older edition); a meter
// counts their UTF-8 bytes.
extern const Gb18030Range kGb18030UnconvertibleRanges[];
extern const std::size_t kGb18030UnconvertibleRangeCount;
