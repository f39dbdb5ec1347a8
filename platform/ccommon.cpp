/*
 * Turns bytes into hexadecimal text in a per-thread buffer; GetMD5 hashes its text, with null
 * taken as empty, and formats the digest through ToHex.
 */
#include "platform/ccommon.h"

#include <cstring>

#include "os/digest.h"

namespace {

// One buffer per thread: the platform requests may run on several threads at once.
thread_local char g_szDigestText[Ccommon::kDigestTextSize];

}  // namespace

Ccommon::~Ccommon() = default;

const char* Ccommon::GetMD5(const char* szText) {
  const auto digest = os::Md5(szText != nullptr ? szText : "");
  return ToHex(digest.data(), digest.size());
}

const char* Ccommon::ToHex(const unsigned char* pBytes, std::size_t nCount) {
  static constexpr char kDigits[] = "0123456789abcdef";
  if (pBytes == nullptr) {
    nCount = 0;
  }
  // At the cap, 4095 bytes give 8190 digits and the terminator takes index 8190, still inside the
  // buffer.
  if (nCount > kMaxHexBytes) {
    nCount = kMaxHexBytes;
  }
  for (std::size_t i = 0; i < nCount; ++i) {
    g_szDigestText[2 * i] = kDigits[pBytes[i] >> 4];
    g_szDigestText[2 * i + 1] = kDigits[pBytes[i] & 0x0F];
  }
  g_szDigestText[2 * nCount] = '\0';
  return g_szDigestText;
}
