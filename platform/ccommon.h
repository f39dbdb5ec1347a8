// MD5 digests (RFC 1321) as lowercase hexadecimal text.
#pragma once

#include <cstddef>

// The digests of one thread share one text buffer: a returned text stays valid until
// that thread's next digest or ToHex call, so callers copy it at once.
class Ccommon {
 public:
  static constexpr std::size_t kDigestTextSize = 8192;
  // Most bytes ToHex writes: twice the count must stay below the buffer size.
  static constexpr std::size_t kMaxHexBytes = (kDigestTextSize - 1) / 2;

  Ccommon() = default;
  virtual ~Ccommon();
  Ccommon(const Ccommon&) = delete;
  Ccommon& operator=(const Ccommon&) = delete;

  // Digests the bytes of the terminated text (terminator excluded) and returns the
  // shared 32-character digest text; the empty text if the digest could not be made.
  const char* GetMD5(const char* szText);

  // Writes the bytes as lowercase hexadecimal, high nibble first, into the shared
  // buffer, terminates it and returns it. Counts above kMaxHexBytes are cut to it.
  const char* ToHex(const unsigned char* pBytes, std::size_t nCount);
};
