#include "platform/ccommon.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>

namespace {

// One buffer per thread: the platform requests may run on several threads at once.
thread_local char g_szDigestText[Ccommon::kDigestTextSize];

struct MdCtxDeleter {
  void operator()(EVP_MD_CTX* pCtx) const { EVP_MD_CTX_free(pCtx); }
};

}  // namespace

Ccommon::~Ccommon() = default;

const char* Ccommon::GetMD5(const char* szText) {
  const char* szInput = szText != nullptr ? szText : "";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int nDigestLen = 0;
  std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> pCtx(EVP_MD_CTX_new());
  const bool bOk = pCtx != nullptr && EVP_DigestInit_ex(pCtx.get(), EVP_md5(), nullptr) == 1 &&
                   EVP_DigestUpdate(pCtx.get(), szInput, std::strlen(szInput)) == 1 &&
                   EVP_DigestFinal_ex(pCtx.get(), digest, &nDigestLen) == 1 && nDigestLen == 16;
  if (!bOk) {
    g_szDigestText[0] = '\0';
    return g_szDigestText;
  }
  return ToHex(digest, nDigestLen);
}

const char* Ccommon::ToHex(const unsigned char* pBytes, std::size_t nCount) {
  static constexpr char kDigits[] = "0123456789abcdef";
  if (pBytes == nullptr) {
    nCount = 0;
  }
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
