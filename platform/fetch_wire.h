// What the client and its fetch helper (gameclient-fetch) say to each other through the
// helper's standard input and output. Every field is a netstring ("<length>:<bytes>,"),
// so no byte of an address or a body can end a field early or start another. One run of
// the helper serves several requests: each travels as a message of two netstrings, the
// request's number and the encoded request, and its reply comes back under that number.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// What the helper sends back of a successful reply: the whole body, or the one member
// of a platform reply that the client takes (platform/reply_reader.h), so that the
// client never parses what a server sends.
enum class ReplyMember { kWholeBody, kUserName, kServerName, kGsUrl };

// A reply is a few hundred bytes; a body past this is refused, so that neither the
// transfer nor the parse after it can grow without bound.
inline constexpr std::size_t kMaxReplyBytes = 1u << 20;
inline constexpr const char* kReplyTooLargeFailure = "reply body larger than 1 MB";
// Redirects followed at most, each to an http or https address only.
inline constexpr long kMaxRedirects = 5;

// One GET, as the window asks it and the helper runs it. The bounds end it, so that a
// platform that never answers holds nothing for ever; no request is retried.
struct CFetchRequest {
  std::string m_strUrl;
  long m_nConnectTimeoutMs = 5000;
  long m_nTotalTimeoutMs = 15000;
  std::string m_strAgent;         // the User-Agent; empty: none is sent
  std::string m_strSameOriginAs;  // when set, the address and the final one must share its origin
  std::string m_strFailureText;   // the failure of a status outside 200..299 or another origin
  ReplyMember m_member = ReplyMember::kWholeBody;
  // Not sent: when set, the client converts the member to local text cut to a field of
  // this many bytes, terminator included (platform/utf8_to_local.h).
  std::size_t m_nFieldSize = 0;
};

// How the GET ended.
enum class FetchOutcome {
  kOk,              // final status 200..299 and the whole body read
  kStatusFailed,    // a final status outside 200..299; no body read
  kTooLarge,        // the body (or its declared length) passed the bound
  kTransportError,  // the transport, the helper or its pipes failed
  kOtherOrigin,     // the address or the final one left the given origin
  kNoResult,        // read whole, but the body gave no member (a platform reply only);
                    // also a request with no address
};

// The reply, from the helper back to the window.
struct CFetchReply {
  FetchOutcome m_outcome = FetchOutcome::kTransportError;
  long m_nStatus = 0;         // HTTP status of the final reply; 0 when none was read
  std::string m_strFinalUrl;  // the address that gave the final reply, after redirects
  // Why it failed, never shown: the request's failure text (status, origin), the bound's
  // (kReplyTooLargeFailure), the transport's or the helper's message; empty for kNoResult.
  std::string m_strFailure;
  std::string m_strBody;  // only with kOk: the body, or the member asked for

  bool Ok() const { return m_outcome == FetchOutcome::kOk; }
};

std::string EncodeFetchRequest(const CFetchRequest& request);
std::optional<CFetchRequest> DecodeFetchRequest(const std::string& text);

std::string EncodeFetchReply(const CFetchReply& reply);
std::optional<CFetchReply> DecodeFetchReply(const std::string& text);

// A request is an address and a few small fields; the helper refuses a longer one.
inline constexpr std::size_t kMaxRequestWireBytes = 64 * 1024;

// One message: the request's number and the encoded request or reply.
std::string EncodeFetchMessage(unsigned long nId, const std::string& payload);

// Cuts messages out of a byte stream as its bytes arrive.
class CFetchMessageReader {
 public:
  enum class Next { kNeedMore, kMessage, kDamaged };

  // A payload longer than nMaxPayload makes the stream damaged before its bytes arrive.
  explicit CFetchMessageReader(std::size_t nMaxPayload) : m_nMaxPayload(nMaxPayload) {}

  void Feed(const char* pData, std::size_t nLength) { m_buffer.append(pData, nLength); }
  // kMessage fills nId and payload and drops the message from the stream; a damaged
  // stream stays damaged.
  Next Take(unsigned long& nId, std::string& payload);

 private:
  std::size_t m_nMaxPayload;
  std::string m_buffer;
  bool m_bDamaged = false;
};
