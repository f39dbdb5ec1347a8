#include "platform/curl_fetch.h"

#include <curl/curl.h>

#include <memory>

#include "platform/http_get_text.h"
#include "platform/url_origin.h"

namespace {

struct CurlDeleter {
  void operator()(CURL* pCurl) const { curl_easy_cleanup(pCurl); }
};

bool IsSuccessStatus(long nStatus) { return nStatus >= 200 && nStatus <= 299; }

// Collects the body; stops the transfer before the first byte when the status fails.
class CBodyCollector {
 public:
  CBodyCollector(CURL* pCurl, std::string& body) : m_pCurl(pCurl), m_body(body) {}

  bool StatusFailed() const { return m_bStatusFailed; }
  bool TooLarge() const { return m_bTooLarge; }

  static size_t OnWrite(char* pData, size_t nSize, size_t nCount, void* pUser) {
    return static_cast<CBodyCollector*>(pUser)->Append(pData, nSize * nCount);
  }

 private:
  size_t Append(const char* pData, size_t nLength) {
    if (!m_bStatusChecked) {
      m_bStatusChecked = true;
      long nStatus = 0;
      curl_easy_getinfo(m_pCurl, CURLINFO_RESPONSE_CODE, &nStatus);
      if (!IsSuccessStatus(nStatus)) {
        m_bStatusFailed = true;
        return 0;  // aborts the transfer
      }
    }
    if (nLength > kMaxReplyBytes - m_body.size()) {
      m_bTooLarge = true;
      return 0;  // aborts the transfer
    }
    m_body.append(pData, nLength);
    return nLength;
  }

  CURL* m_pCurl;
  std::string& m_body;
  bool m_bStatusChecked = false;
  bool m_bStatusFailed = false;
  bool m_bTooLarge = false;
};

CFetchReply Ended(CFetchReply reply, FetchOutcome outcome, std::string message = {}) {
  reply.m_outcome = outcome;
  reply.m_strBody.clear();
  reply.m_strMessage = std::move(message);
  return reply;
}

}  // namespace

bool StartCurl() { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }

CFetchReply CurlFetch(const CFetchRequest& request) {
  CFetchReply reply;
  const bool bSameOrigin = !request.m_strSameOriginAs.empty();
  if (bSameOrigin && !HaveSameOrigin(request.m_strUrl, request.m_strSameOriginAs)) {
    return Ended(std::move(reply), FetchOutcome::kOtherOrigin);
  }
  std::unique_ptr<CURL, CurlDeleter> pCurl(curl_easy_init());
  if (!pCurl) {
    return Ended(std::move(reply), FetchOutcome::kTransportError, curl_easy_strerror(CURLE_FAILED_INIT));
  }
  CURL* pHandle = pCurl.get();
  CBodyCollector collector(pHandle, reply.m_strBody);
  char szError[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(pHandle, CURLOPT_URL, request.m_strUrl.c_str());
  curl_easy_setopt(pHandle, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(pHandle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(pHandle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(pHandle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(pHandle, CURLOPT_MAXREDIRS, kMaxRedirects);
  // A declared length past the bound ends the transfer before its body.
  curl_easy_setopt(pHandle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
  curl_easy_setopt(pHandle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(pHandle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(pHandle, CURLOPT_CONNECTTIMEOUT_MS, request.m_nConnectTimeoutMs);
  curl_easy_setopt(pHandle, CURLOPT_TIMEOUT_MS, request.m_nTotalTimeoutMs);
  curl_easy_setopt(pHandle, CURLOPT_NOSIGNAL, 1L);
  if (!request.m_strAgent.empty()) {
    curl_easy_setopt(pHandle, CURLOPT_USERAGENT, request.m_strAgent.c_str());
  }
  curl_easy_setopt(pHandle, CURLOPT_ERRORBUFFER, szError);
  curl_easy_setopt(pHandle, CURLOPT_WRITEFUNCTION, &CBodyCollector::OnWrite);
  curl_easy_setopt(pHandle, CURLOPT_WRITEDATA, &collector);

  const CURLcode result = curl_easy_perform(pHandle);
  curl_easy_getinfo(pHandle, CURLINFO_RESPONSE_CODE, &reply.m_nStatus);
  const char* szFinalUrl = nullptr;
  if (curl_easy_getinfo(pHandle, CURLINFO_EFFECTIVE_URL, &szFinalUrl) == CURLE_OK && szFinalUrl != nullptr) {
    reply.m_strFinalUrl = szFinalUrl;
  }
  if (collector.StatusFailed()) {
    return Ended(std::move(reply), FetchOutcome::kStatusFailed);
  }
  if (IsSuccessStatus(reply.m_nStatus) && (collector.TooLarge() || result == CURLE_FILESIZE_EXCEEDED)) {
    return Ended(std::move(reply), FetchOutcome::kTooLarge);
  }
  if (result != CURLE_OK) {
    return Ended(std::move(reply), FetchOutcome::kTransportError,
                 szError[0] != '\0' ? szError : curl_easy_strerror(result));
  }
  if (!IsSuccessStatus(reply.m_nStatus)) {
    return Ended(std::move(reply), FetchOutcome::kStatusFailed);
  }
  if (bSameOrigin && !HaveSameOrigin(reply.m_strFinalUrl, request.m_strSameOriginAs)) {
    return Ended(std::move(reply), FetchOutcome::kOtherOrigin);
  }
  reply.m_outcome = FetchOutcome::kOk;
  return reply;
}
