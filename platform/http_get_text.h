// One HTTP GET of a platform request. It runs in the fetch helper (gameclient-fetch,
// on libcurl), so that no network or TLS library lives in the client's process.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/fetch_wire.h"

// Bounds of one request, so that a platform that never answers cannot block the GUI
// thread for ever. No request is retried.
struct CRequestLimits {
  long m_nConnectTimeoutMs = 5000;
  long m_nTotalTimeoutMs = 15000;
  // When set and it becomes true, the request ends soon (within about a second) as a
  // failure; a window that goes away ends the requests it is waiting for this way.
  const std::atomic<bool>* m_pCancel = nullptr;
};

struct CHttpReply {
  bool m_bOk = false;
  long m_nStatus = 0;         // HTTP status of the final reply; 0 when none was read
  std::string m_strBody;      // only on success: the whole body, or the member asked for
  std::string m_strFailure;   // why it failed: the request's text for a status outside
                              // 200..299, the transport's message otherwise; never shown
  std::string m_strFinalUrl;  // the address that gave the final reply, after redirects
};

// A reply is a few hundred bytes; a body past this is refused, so that neither the
// transfer nor the parse after it can grow without bound.
inline constexpr std::size_t kMaxReplyBytes = 1u << 20;
inline constexpr const char* kReplyTooLargeFailure = "reply body larger than 1 MB";
// Redirects followed at most, each to an http or https address only.
inline constexpr long kMaxRedirects = 5;

// Checks that requests can be made (the fetch helper is there); the application calls
// it once at start-up.
bool StartNetwork();

// GETs the address: http and https only, at most kMaxRedirects redirects (to http or
// https), proxy settings from the environment, certificates verified, no extra headers.
// Succeeds only with a final status of 200 to 299 and a body of at most kMaxReplyBytes;
// a failing status fails with szFailureText and reads no body, a longer body with
// kReplyTooLargeFailure. With pSameOriginAs, an address or a final address (after
// redirects) outside that address's scheme, host and port fails with szFailureText too,
// the first before anything is sent. With a member of a platform reply asked for, the
// body is that member's text, and a body that gives none fails with an empty failure.
CHttpReply HttpGetText(const std::string& url, const char* szFailureText, const CRequestLimits& limits = {},
                       const std::string* pSameOriginAs = nullptr, ReplyMember member = ReplyMember::kWholeBody);
