// One GET on libcurl, as a transfer that a multi handle drives; run by the fetch helper,
// never in the client's process.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/fetch_wire.h"

// Starts libcurl; once, before the first transfer.
bool StartCurl();

// GETs the request's address with its own handle: http and https only, at most
// kMaxRedirects redirects (to http or https), proxy settings from the environment,
// certificates verified, no extra headers, at most kMaxReplyBytes of body. With a
// same-origin address, neither the address nor the final one may leave its origin
// (the first is checked before anything is sent).
class CCurlFetch {
 public:
  // A request that ends before anything is sent has its reply in Refused().
  explicit CCurlFetch(const CFetchRequest& request);
  ~CCurlFetch();
  CCurlFetch(const CCurlFetch&) = delete;
  CCurlFetch& operator=(const CCurlFetch&) = delete;

  const std::optional<CFetchReply>& Refused() const { return m_refused; }
  // The member of a platform reply the request asked for.
  ReplyMember Member() const { return m_request.m_member; }
  // The easy handle to add to a multi handle; none when refused.
  CURL* Handle() const { return m_pCurl; }
  // The reply once the multi handle reports the transfer done with result.
  CFetchReply Finish(CURLcode result);

 private:
  static size_t OnWrite(char* pData, size_t nSize, size_t nCount, void* pUser);
  size_t Append(const char* pData, size_t nLength);

  CFetchRequest m_request;
  CURL* m_pCurl = nullptr;
  std::optional<CFetchReply> m_refused;
  std::string m_body;
  char m_szError[CURL_ERROR_SIZE] = {};
  bool m_bStatusChecked = false;
  bool m_bStatusFailed = false;
  bool m_bTooLarge = false;
};
