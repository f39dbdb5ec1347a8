/*
 * Turns requests, replies and numbered messages into netstrings and back. Put writes one field and
 * LeadingField reads one; the encoders and decoders build on these two, so the order and number of
 * fields must match on both sides. A decoder splits the text, compares the tag, then checks
 * numbers and enum values, and fills its result only when these pass. CFetchMessageReader::Take
 * runs LeadingField over a growing buffer, where an incomplete field has to be told apart from a
 * damaged one.
 */
#include "platform/fetch_wire.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kRequestTag = "gameclient-fetch request 3";
constexpr std::string_view kReplyTag = "gameclient-fetch reply 3";

// The length counts bytes, not characters: abc is written as "3:abc," and an empty field as "0:,",
// which still counts as a field.
void Put(std::string& out, std::string_view field) {
  out += std::to_string(field.size());
  out += ':';
  out += field;
  out += ',';
}

// The netstring at the start of text: its bytes and its whole length, nothing while it is
// incomplete; damaged when it cannot be one or is longer than nMax.
struct CLeadingField {
  bool bDamaged = false;
  std::optional<std::string_view> field;
  std::size_t nWholeLength = 0;
};

// The returned view points into text and lasts only as long as those bytes. In "3:abc," the colon
// is at 1 and the length is 3, so the field is bytes 2 to 4 and the whole length is 6.
CLeadingField LeadingField(std::string_view text, std::size_t nMax) {
  constexpr std::size_t kMaxDigits = 10;
  CLeadingField result;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    // Without a colon, up to ten digits may still be the start of a length, and empty text is
    // merely incomplete.
    result.bDamaged = text.size() > kMaxDigits || text.find_first_not_of("0123456789") != std::string_view::npos;
    return result;
  }
  std::size_t nLength = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + colon, nLength);
  // A length above nMax fails here, before its bytes have arrived, so a reader never buffers
  // towards it.
  if (colon == 0 || colon > kMaxDigits || error != std::errc() || end != text.data() + colon || nLength > nMax) {
    result.bDamaged = true;
    return result;
  }
  if (text.size() < colon + nLength + 2) return result;
  if (text[colon + 1 + nLength] != ',') {
    result.bDamaged = true;
    return result;
  }
  result.field = text.substr(colon + 1, nLength);
  result.nWholeLength = colon + nLength + 2;
  return result;
}

// Splits the text into exactly nCount netstrings; nothing may follow the last one.
std::optional<std::vector<std::string_view>> Fields(std::string_view text, std::size_t nCount) {
  std::vector<std::string_view> fields;
  while (!text.empty()) {
    const CLeadingField next = LeadingField(text, text.size());
    if (!next.field) return std::nullopt;  // damaged, or cut short
    fields.push_back(*next.field);
    text.remove_prefix(next.nWholeLength);
  }
  if (fields.size() != nCount) return std::nullopt;
  return fields;
}

// The whole text must be one decimal number: "12x", a leading space or a value beyond long gives
// nothing. A minus sign is accepted, so callers test the range themselves.
std::optional<long> Number(std::string_view text) {
  long nValue = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), nValue);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return nValue;
}

}  // namespace

std::string EncodeFetchRequest(const CFetchRequest& request) {
  std::string out;
  Put(out, kRequestTag);
  Put(out, request.m_strUrl);
  Put(out, std::to_string(request.m_nConnectTimeoutMs));
  Put(out, std::to_string(request.m_nTotalTimeoutMs));
  Put(out, request.m_strAgent);
  Put(out, request.m_strSameOriginAs);
  Put(out, request.m_strFailureText);
  Put(out, std::to_string(static_cast<int>(request.m_member)));
  return out;
}

std::optional<CFetchRequest> DecodeFetchRequest(const std::string& text) {
  const auto fields = Fields(text, 8);
  if (!fields || (*fields)[0] != kRequestTag) return std::nullopt;
  const auto connectMs = Number((*fields)[2]);
  const auto totalMs = Number((*fields)[3]);
  const auto member = Number((*fields)[7]);
  if (!connectMs || !totalMs || *connectMs < 0 || *totalMs < 0) return std::nullopt;
  // kGsUrl is the last enumerator and bounds the cast below; a member added after it would be
  // refused until this bound moves.
  if (!member || *member < 0 || *member > static_cast<long>(ReplyMember::kGsUrl)) return std::nullopt;
  CFetchRequest request;
  request.m_strUrl = (*fields)[1];
  request.m_nConnectTimeoutMs = *connectMs;
  request.m_nTotalTimeoutMs = *totalMs;
  request.m_strAgent = (*fields)[4];
  request.m_strSameOriginAs = (*fields)[5];
  request.m_strFailureText = (*fields)[6];
  request.m_member = static_cast<ReplyMember>(*member);
  return request;
}

std::string EncodeFetchReply(const CFetchReply& reply) {
  std::string out;
  Put(out, kReplyTag);
  Put(out, std::to_string(static_cast<int>(reply.m_outcome)));
  Put(out, std::to_string(reply.m_nStatus));
  Put(out, reply.m_strFinalUrl);
  Put(out, reply.m_strFailure);
  Put(out, reply.m_strBody);
  return out;
}

std::optional<CFetchReply> DecodeFetchReply(const std::string& text) {
  const auto fields = Fields(text, 6);
  if (!fields || (*fields)[0] != kReplyTag) return std::nullopt;
  const auto outcome = Number((*fields)[1]);
  const auto status = Number((*fields)[2]);
  // kNoResult plays the same part for the outcome: it must stay the last enumerator for this range
  // check to hold.
  if (!outcome || !status || *outcome < 0 || *outcome > static_cast<long>(FetchOutcome::kNoResult)) {
    return std::nullopt;
  }
  CFetchReply reply;
  reply.m_outcome = static_cast<FetchOutcome>(*outcome);
  reply.m_nStatus = *status;
  reply.m_strFinalUrl = (*fields)[3];
  reply.m_strFailure = (*fields)[4];
  reply.m_strBody = (*fields)[5];
  return reply;
}

std::string EncodeFetchMessage(unsigned long nId, const std::string& payload) {
  std::string out;
  Put(out, std::to_string(nId));
  Put(out, payload);
  return out;
}

// Takes at most one message, starting at the front of the buffer, so several that arrived together
// need repeated calls until kNeedMore. nId and payload are written only for kMessage.
CFetchMessageReader::Next CFetchMessageReader::Take(unsigned long& nId, std::string& payload) {
  constexpr std::size_t kMaxIdDigits = 20;
  if (m_bDamaged) return Next::kDamaged;
  const std::string_view text = m_buffer;
  const CLeadingField id = LeadingField(text, kMaxIdDigits);
  // While the number is incomplete, body stays neither damaged nor present, which ends in
  // kNeedMore with the buffer untouched.
  const CLeadingField body = id.field ? LeadingField(text.substr(id.nWholeLength), m_nMaxPayload) : CLeadingField{};
  unsigned long nParsedId = 0;
  if (id.field) {
    const auto [end, error] = std::from_chars(id.field->data(), id.field->data() + id.field->size(), nParsedId);
    if (id.field->empty() || error != std::errc() || end != id.field->data() + id.field->size()) {
      m_bDamaged = true;
    }
  }
  if (m_bDamaged || id.bDamaged || body.bDamaged) {
    m_bDamaged = true;
    m_buffer.clear();
    return Next::kDamaged;
  }
  if (!body.field) return Next::kNeedMore;
  nId = nParsedId;
  // The field is a view into m_buffer, so it must be copied out before the erase moves those
  // bytes.
  payload.assign(*body.field);
  m_buffer.erase(0, id.nWholeLength + body.nWholeLength);
  return Next::kMessage;
}
