/*
 * Replaces a successful reply's body with the one member asked for, using the reader that matches
 * it, or downgrades the reply to kNoResult.
 */
#include "platform/reply_member.h"

#include <optional>

#include "platform/reply_reader.h"

void KeepReplyMember(ReplyMember member, CFetchReply& reply) {
  if (reply.m_outcome != FetchOutcome::kOk || member == ReplyMember::kWholeBody) return;
  std::optional<std::string> value;
  switch (member) {
    case ReplyMember::kUserName:
      value = ReadUserName(reply.m_strBody);
      break;
    case ReplyMember::kServerName:
      value = ReadServerName(reply.m_strBody);
      break;
    case ReplyMember::kGsUrl:
      value = ReadGsUrl(reply.m_strBody);
      break;
    case ReplyMember::kWholeBody:
      break;
  }
  // An empty text is still a value and keeps kOk; only a missing one changes the outcome.
  if (value) {
    reply.m_strBody = std::move(*value);
  } else {
    reply.m_outcome = FetchOutcome::kNoResult;
    reply.m_strBody.clear();
    reply.m_strFailure.clear();
  }
}
