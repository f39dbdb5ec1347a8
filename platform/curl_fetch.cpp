/*
 * Carries out one GET as a libcurl easy handle that the caller drives. The constructor either
 * refuses the request or sets up the handle, OnWrite and Append gather the body and note why they
 * stopped it, and Finish turns those notes and libcurl's result into one reply.
 */
#include "platform/curl_fetch.h"

#include "platform/url_origin.h"

namespace {

bool IsSuccessStatus(long nStatus) { return nStatus >= 200 && nStatus <= 299; }

// Keeps the status and final address already in the reply but drops the body, so a failed reply
// never carries part of one.
CFetchReply Ended(CFetchReply reply, FetchOutcome outcome, std::string message = {}) {
  reply.m_outcome = outcome;
  reply.m_strBody.clear();
  reply.m_strFailure = std::move(message);
  return reply;
}

}  // namespace

bool StartCurl() { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }

CCurlFetch::CCurlFetch(const CFetchRequest& request) : m_request(request) {
  if (!m_request.m_strSameOriginAs.empty() && !HaveSameOrigin(m_request.m_strUrl, m_request.m_strSameOriginAs)) {
    m_refused = Ended({}, FetchOutcome::kOtherOrigin, m_request.m_strFailureText);
    return;
  }
  m_pCurl = curl_easy_init();
  if (m_pCurl == nullptr) {
    m_refused = Ended({}, FetchOutcome::kTransportError, curl_easy_strerror(CURLE_FAILED_INIT));
    return;
  }
  CURL* pHandle = m_pCurl;
  curl_easy_setopt(pHandle, CURLOPT_URL, m_request.m_strUrl.c_str());
  curl_easy_setopt(pHandle, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(pHandle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(pHandle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(pHandle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(pHandle, CURLOPT_MAXREDIRS, kMaxRedirects);
  // A declared length past the bound ends the transfer before its body.
  curl_easy_setopt(pHandle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
  curl_easy_setopt(pHandle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(pHandle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(pHandle, CURLOPT_CONNECTTIMEOUT_MS, m_request.m_nConnectTimeoutMs);
  curl_easy_setopt(pHandle, CURLOPT_TIMEOUT_MS, m_request.m_nTotalTimeoutMs);
  curl_easy_setopt(pHandle, CURLOPT_NOSIGNAL, 1L);
  if (!m_request.m_strAgent.empty()) {
    curl_easy_setopt(pHandle, CURLOPT_USERAGENT, m_request.m_strAgent.c_str());
  }
  // libcurl keeps this buffer's address and the object's own, so the object must stay in place
  // until the handle is cleaned up.
  curl_easy_setopt(pHandle, CURLOPT_ERRORBUFFER, m_szError);
  curl_easy_setopt(pHandle, CURLOPT_WRITEFUNCTION, &CCurlFetch::OnWrite);
  curl_easy_setopt(pHandle, CURLOPT_WRITEDATA, this);
}

CCurlFetch::~CCurlFetch() {
  if (m_pCurl != nullptr) curl_easy_cleanup(m_pCurl);
}

size_t CCurlFetch::OnWrite(char* pData, size_t nSize, size_t nCount, void* pUser) {
  return static_cast<CCurlFetch*>(pUser)->Append(pData, nSize * nCount);
}

// Collects the body; stops the transfer before the first byte when the status fails.
size_t CCurlFetch::Append(const char* pData, size_t nLength) {
  // Checked once, on the first body bytes, when the status is already known.
  if (!m_bStatusChecked) {
    m_bStatusChecked = true;
    long nStatus = 0;
    curl_easy_getinfo(m_pCurl, CURLINFO_RESPONSE_CODE, &nStatus);
    if (!IsSuccessStatus(nStatus)) {
      m_bStatusFailed = true;
      return 0;  // aborts the transfer
    }
  }
  // The body never exceeds the bound, so the subtraction cannot wrap. With 10 bytes left, a piece
  // of 10 is taken and one of 11 ends the transfer.
  if (nLength > kMaxReplyBytes - m_body.size()) {
    m_bTooLarge = true;
    return 0;  // aborts the transfer
  }
  m_body.append(pData, nLength);
  return nLength;
}

CFetchReply CCurlFetch::Finish(CURLcode result) {
  // A refused request may have no handle, so this comes before any libcurl call.
  if (m_refused) return *m_refused;
  CFetchReply reply;
  curl_easy_getinfo(m_pCurl, CURLINFO_RESPONSE_CODE, &reply.m_nStatus);
  const char* szFinalUrl = nullptr;
  if (curl_easy_getinfo(m_pCurl, CURLINFO_EFFECTIVE_URL, &szFinalUrl) == CURLE_OK && szFinalUrl != nullptr) {
    reply.m_strFinalUrl = szFinalUrl;
  }
  // Append's aborts also make result an error, so its flags are read before result; otherwise a
  // failed status would be reported as a transport error.
  if (m_bStatusFailed) {
    return Ended(std::move(reply), FetchOutcome::kStatusFailed, m_request.m_strFailureText);
  }
  if (IsSuccessStatus(reply.m_nStatus) && (m_bTooLarge || result == CURLE_FILESIZE_EXCEEDED)) {
    return Ended(std::move(reply), FetchOutcome::kTooLarge, kReplyTooLargeFailure);
  }
  if (result != CURLE_OK) {
    return Ended(std::move(reply), FetchOutcome::kTransportError,
                 m_szError[0] != '\0' ? m_szError : curl_easy_strerror(result));
  }
  // Reached when a failing status came without a body, such as an empty 404: Append never ran, so
  // its flag is unset.
  if (!IsSuccessStatus(reply.m_nStatus)) {
    return Ended(std::move(reply), FetchOutcome::kStatusFailed, m_request.m_strFailureText);
  }
  // Redirects are followed without an origin check, so the address finally reached is compared
  // here, before the body is handed over.
  if (!m_request.m_strSameOriginAs.empty() && !HaveSameOrigin(reply.m_strFinalUrl, m_request.m_strSameOriginAs)) {
    return Ended(std::move(reply), FetchOutcome::kOtherOrigin, m_request.m_strFailureText);
  }
  reply.m_outcome = FetchOutcome::kOk;
  // The body is moved out, so Finish gives it only once.
  reply.m_strBody = std::move(m_body);
  return reply;
}
