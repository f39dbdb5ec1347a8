/*
 * Performs one blocking GET on a libcurl easy handle and sorts its end into success or one kind of
 * failure. During curl_easy_perform, libcurl hands body bytes to CBodyCollector, which writes them
 * into the reply and can stop the transfer, while OnProgress polls the caller's cancel flag.
 * Afterwards the collector's flags are read together with libcurl's result, because a stop made by
 * the collector looks like a plain write error to libcurl. StartNetwork sets up libcurl for the
 * whole process and belongs before the first request.
 */
#include "platform/http_get_text.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

struct CurlDeleter {
  void operator()(CURL* pCurl) const { curl_easy_cleanup(pCurl); }
};

bool IsSuccessStatus(long nStatus) { return nStatus >= 200 && nStatus <= 299; }

// The agent is the program's own name: the executable's file name without extension.
const std::string& AgentName() {
  // Worked out once, on first use. If the link cannot be read the name stays empty, and
  // HttpGetText then sets no User-Agent.
  static const std::string name = [] {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.stem().string();
  }();
  return name;
}

// Collects the body; stops the transfer before the first byte when the status fails.
class CBodyCollector {
 public:
  CBodyCollector(CURL* pCurl, CHttpReply& reply) : m_pCurl(pCurl), m_reply(reply) {}

  bool StatusFailed() const { return m_bStatusFailed; }
  bool TooLarge() const { return m_bTooLarge; }

  static size_t OnWrite(char* pData, size_t nSize, size_t nCount, void* pUser) {
    return static_cast<CBodyCollector*>(pUser)->Append(pData, nSize * nCount);
  }

 private:
  size_t Append(const char* pData, size_t nLength) {
    // One check is enough: libcurl does not pass on the bodies of redirects it follows, so the
    // first bytes here already belong to the final reply.
    if (!m_bStatusChecked) {
      m_bStatusChecked = true;
      long nStatus = 0;
      curl_easy_getinfo(m_pCurl, CURLINFO_RESPONSE_CODE, &nStatus);
      if (!IsSuccessStatus(nStatus)) {
        m_bStatusFailed = true;
        return 0;  // aborts the transfer
      }
    }
    // The stored body never exceeds the bound, so this subtraction cannot wrap, as adding the
    // lengths might. With 1,048,000 bytes stored, 576 more fit and a piece of 577 is refused.
    if (nLength > kMaxReplyBytes - m_reply.m_strBody.size()) {
      m_bTooLarge = true;
      return 0;  // aborts the transfer
    }
    m_reply.m_strBody.append(pData, nLength);
    return nLength;
  }

  CURL* m_pCurl;
  CHttpReply& m_reply;
  bool m_bStatusChecked = false;
  bool m_bStatusFailed = false;
  bool m_bTooLarge = false;
};

// Ends the transfer once the caller has cancelled it.
int OnProgress(void* pUser, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* pCancel = static_cast<const std::atomic<bool>*>(pUser);
  // A non-zero return makes curl_easy_perform end with an error, so a cancelled request normally
  // fails with libcurl's own message.
  return pCancel->load() ? 1 : 0;
}

// Status and final address are kept for the caller; the body is cleared so that a partly received
// one never leaves with a failure.
CHttpReply Failed(CHttpReply reply, std::string failure) {
  reply.m_bOk = false;
  reply.m_strBody.clear();
  reply.m_strFailure = std::move(failure);
  return reply;
}

}  // namespace

bool StartNetwork() { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }

CHttpReply HttpGetText(const std::string& url, const char* szFailureText,
                       const CRequestLimits& limits) {
  const std::string failureText = szFailureText != nullptr ? szFailureText : "";
  CHttpReply reply;
  std::unique_ptr<CURL, CurlDeleter> pCurl(curl_easy_init());
  if (!pCurl) {
    return Failed(std::move(reply), curl_easy_strerror(CURLE_FAILED_INIT));
  }
  CURL* pHandle = pCurl.get();
  CBodyCollector collector(pHandle, reply);
  char szError[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(pHandle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(pHandle, CURLOPT_HTTPGET, 1L);
  // Covers the given address only; redirect targets are checked against the separate list below.
  curl_easy_setopt(pHandle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(pHandle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(pHandle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(pHandle, CURLOPT_MAXREDIRS, kMaxRedirects);
  // A declared length past the bound ends the transfer before its body.
  curl_easy_setopt(pHandle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
  curl_easy_setopt(pHandle, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to name the host; VERIFYPEER alone checks only its chain.
  curl_easy_setopt(pHandle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(pHandle, CURLOPT_CONNECTTIMEOUT_MS, limits.m_nConnectTimeoutMs);
  curl_easy_setopt(pHandle, CURLOPT_TIMEOUT_MS, limits.m_nTotalTimeoutMs);
  // Time-outs must not use signals: the GUI process has other threads.
  curl_easy_setopt(pHandle, CURLOPT_NOSIGNAL, 1L);
  if (!AgentName().empty()) {
    curl_easy_setopt(pHandle, CURLOPT_USERAGENT, AgentName().c_str());
  }
  curl_easy_setopt(pHandle, CURLOPT_ERRORBUFFER, szError);
  curl_easy_setopt(pHandle, CURLOPT_WRITEFUNCTION, &CBodyCollector::OnWrite);
  curl_easy_setopt(pHandle, CURLOPT_WRITEDATA, &collector);
  if (limits.m_pCancel != nullptr) {
    // libcurl leaves progress calls off by default, and without this line the cancel flag would
    // never be read.
    curl_easy_setopt(pHandle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(pHandle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(pHandle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(limits.m_pCancel));
  }

  const CURLcode result = curl_easy_perform(pHandle);
  curl_easy_getinfo(pHandle, CURLINFO_RESPONSE_CODE, &reply.m_nStatus);
  const char* szFinalUrl = nullptr;
  if (curl_easy_getinfo(pHandle, CURLINFO_EFFECTIVE_URL, &szFinalUrl) == CURLE_OK && szFinalUrl != nullptr) {
    reply.m_strFinalUrl = szFinalUrl;
  }
  // Must come before the test of result: the collector's abort also sets a write error, which
  // would otherwise hide the failure text.
  if (collector.StatusFailed()) {
    return Failed(std::move(reply), failureText);
  }
  if (IsSuccessStatus(reply.m_nStatus) && (collector.TooLarge() || result == CURLE_FILESIZE_EXCEEDED)) {
    return Failed(std::move(reply), kReplyTooLargeFailure);
  }
  if (result != CURLE_OK) {
    return Failed(std::move(reply), szError[0] != '\0' ? szError : curl_easy_strerror(result));
  }
  // Reached when a failing status came without a body, so the collector never ran and the transfer
  // itself succeeded.
  if (!IsSuccessStatus(reply.m_nStatus)) {
    return Failed(std::move(reply), failureText);
  }
  reply.m_bOk = true;
  return reply;
}
