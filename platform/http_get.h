// One HTTP GET of a platform request, made in the fetch helper (gameclient-fetch, on
// libcurl) so that no network or TLS library lives in the client's process. Its reply
// comes back on the GUI thread, which never waits on the network.
#pragma once

#include <functional>

#include "platform/fetch_wire.h"

// Checks that requests can be made (the fetch helper is there); the application calls
// it once at start-up.
bool StartNetwork();

// One GET at a time: http and https only, at most kMaxRedirects redirects (to http or
// https), proxy settings from the environment, certificates verified, no extra headers.
// It succeeds only with a final status of 200 to 299 and a body of at most
// kMaxReplyBytes; a failing status fails with the request's failure text and reads no
// body, a longer body with kReplyTooLargeFailure. With a same-origin address, an address
// or a final address (after redirects) outside that address's scheme, host and port
// fails with the failure text too, the first before anything is sent. With a member
// asked for, the body is that member's text, and a body that gives none fails with an
// empty failure. An empty address fails at once with an empty failure.
// The reply reaches deliver on the GUI thread, never from within Start. Cancel, or
// destroying the object, drops a reply still to come at once.
class CHttpGet {
 public:
  using Deliver = std::function<void(const CFetchReply& reply)>;

  CHttpGet() = default;
  ~CHttpGet() { Cancel(); }
  CHttpGet(const CHttpGet&) = delete;
  CHttpGet& operator=(const CHttpGet&) = delete;

  // Starts the GET; a GET still pending is cancelled first.
  void Start(CFetchRequest request, Deliver deliver);
  void Cancel();
  // Started, and neither delivered nor cancelled.
  bool IsPending() const { return m_nPending != 0; }

 private:
  unsigned long m_nPending = 0;
};
