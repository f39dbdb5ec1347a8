// One HTTP GET of a platform request, made in the fetch helper (gameclient-fetch, on
// libcurl) so that no network or TLS library lives in the client's process. Its reply
// comes back to the GUI thread, which never waits on the network.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/fetch_wire.h"

// Bounds of one request, so that a platform that never answers holds nothing for ever.
// No request is retried.
struct CRequestLimits {
  long m_nConnectTimeoutMs = 5000;
  long m_nTotalTimeoutMs = 15000;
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

// What to GET and how: the address, a text for a refused reply, and optionally an origin
// the address and the final address must keep, and the member of a platform reply that
// becomes the body.
struct CHttpGetRequest {
  std::string m_strUrl;
  std::string m_strFailureText;
  std::string m_strSameOriginAs;  // empty: any origin
  ReplyMember m_member = ReplyMember::kWholeBody;
  CRequestLimits m_limits;
};

// One GET at a time: http and https only, at most kMaxRedirects redirects (to http or
// https), proxy settings from the environment, certificates verified, no extra headers.
// It succeeds only with a final status of 200 to 299 and a body of at most
// kMaxReplyBytes; a failing status fails with the failure text and reads no body, a
// longer body with kReplyTooLargeFailure. With a same-origin address, an address or a
// final address (after redirects) outside that address's scheme, host and port fails
// with the failure text too, the first before anything is sent. With a member asked
// for, the body is that member's text, and a body that gives none fails with an empty
// failure. An empty address fails at once with an empty failure.
// The reply reaches deliver on the GUI thread, never from within Start. Cancel, or
// destroying the object, drops a reply still to come at once.
class CHttpGet {
 public:
  using Deliver = std::function<void(const CHttpReply& reply)>;

  CHttpGet() = default;
  ~CHttpGet() { Cancel(); }
  CHttpGet(const CHttpGet&) = delete;
  CHttpGet& operator=(const CHttpGet&) = delete;

  // Starts the GET; a GET still pending is cancelled first.
  void Start(const CHttpGetRequest& request, Deliver deliver);
  void Cancel();
  // Started, and neither delivered nor cancelled.
  bool IsPending() const { return m_nPending != 0; }

 private:
  unsigned long m_nPending = 0;
};
