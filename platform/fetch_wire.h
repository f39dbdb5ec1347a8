// What the client and its fetch helper (gameclient-fetch) say to each other through the
// helper's standard input and output. Every field is a netstring ("<length>:<bytes>,"),
// so no byte of an address or a body can end a field early or start another.
#pragma once

#include <optional>
#include <string>

// One GET, as the client asks it.
struct CFetchRequest {
  std::string m_strUrl;
  long m_nConnectTimeoutMs = 0;
  long m_nTotalTimeoutMs = 0;
  std::string m_strAgent;         // the User-Agent; empty: none is sent
  std::string m_strSameOriginAs;  // when set, the address and the final one must share its origin
};

// How the GET ended, as the helper saw it.
enum class FetchOutcome {
  kOk,              // final status 200..299 and the whole body read
  kStatusFailed,    // a final status outside 200..299; no body read
  kTooLarge,        // the body (or its declared length) passed the bound
  kTransportError,  // the transport failed; m_strMessage says why
  kOtherOrigin,     // the address or the final one left the given origin
};

struct CFetchReply {
  FetchOutcome m_outcome = FetchOutcome::kTransportError;
  long m_nStatus = 0;
  std::string m_strFinalUrl;
  std::string m_strMessage;
  std::string m_strBody;  // only with kOk
};

std::string EncodeFetchRequest(const CFetchRequest& request);
std::optional<CFetchRequest> DecodeFetchRequest(const std::string& text);

std::string EncodeFetchReply(const CFetchReply& reply);
std::optional<CFetchReply> DecodeFetchReply(const std::string& text);
