// The member of a platform reply that the client asked for, taken out of the body in the
// fetch helper, so that the reply's JSON is parsed there and not in the client.
#pragma once

#include "platform/fetch_wire.h"

// With a member asked for, a successful reply's body becomes that member's text, or the
// reply gives no result (kNoResult, no body). Other replies are left as they are.
void KeepReplyMember(ReplyMember member, CFetchReply& reply);
