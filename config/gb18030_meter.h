// How many bytes a character takes in GB18030, the 8-bit code page of the Chinese
// Windows systems packages are made on: the fixed text widths are counted in it.
#pragma once

#include <cstddef>
#include <string_view>

class CGb18030Meter {
 public:
  CGb18030Meter() = default;
  ~CGb18030Meter();
  CGb18030Meter(const CGb18030Meter&) = delete;
  CGb18030Meter& operator=(const CGb18030Meter&) = delete;

  // Bytes of one UTF-8 character (its whole sequence) in GB18030: 1 for ASCII, 2 for the
  // GBK characters (Chinese among them), 4 for the others. A sequence that does not
  // convert counts its own bytes.
  std::size_t CharacterBytes(std::string_view character);

 private:
  void* m_converter = nullptr;  // iconv descriptor, opened on the first non-ASCII character
  bool m_bOpenFailed = false;
};
