// One run of the fetch helper: the request goes to its standard input, its reply comes
// from its standard output.
#pragma once

#include <atomic>
#include <string>
#include <variant>

#include "platform/fetch_wire.h"

// Waits at most nWaitMs for the reply; a cancel flag that becomes true ends the wait
// within about a tenth of a second. Either way the helper is stopped and reaped before
// this returns. Gives the reply, or why there is none.
std::variant<CFetchReply, std::string> RunFetchTool(const std::string& toolPath, const CFetchRequest& request,
                                                    long nWaitMs, const std::atomic<bool>* pCancel);
