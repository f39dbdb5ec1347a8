// Test texts made of one piece repeated, such as a title of 40 Chinese characters.
#pragma once

#include <string>

inline std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}
