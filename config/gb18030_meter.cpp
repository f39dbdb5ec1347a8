// GB18030 byte counts of UTF-8 characters through glibc iconv.
#include "gb18030_meter.h"

#include <iconv.h>

namespace {

iconv_t AsIconv(void* converter) { return static_cast<iconv_t>(converter); }

// Without a converter (no gconv modules): the BMP takes 2 bytes, other planes 4.
std::size_t EstimatedBytes(std::string_view character) { return character.size() == 4 ? 4 : 2; }

}  // namespace

CGb18030Meter::~CGb18030Meter() {
  if (m_converter) iconv_close(AsIconv(m_converter));
}

std::size_t CGb18030Meter::CharacterBytes(std::string_view character) {
  if (character.size() <= 1) return character.size();
  if (!m_converter && !m_bOpenFailed) {
    const iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
      m_bOpenFailed = true;
    else
      m_converter = cd;
  }
  if (!m_converter) return EstimatedBytes(character);
  char out[8];
  char* in = const_cast<char*>(character.data());
  std::size_t inLeft = character.size();
  char* outPtr = out;
  std::size_t outLeft = sizeof out;
  const std::size_t rc = iconv(AsIconv(m_converter), &in, &inLeft, &outPtr, &outLeft);
  if (rc == static_cast<std::size_t>(-1) || inLeft != 0) {
    iconv(AsIconv(m_converter), nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return character.size();
  }
  return sizeof out - outLeft;
}
