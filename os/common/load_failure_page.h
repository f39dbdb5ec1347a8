// The client's own page for a top-level load that failed: the reason in the client's
// language, the address, and a link that loads it again. Plain C++, no toolkit.
#pragma once

#include <string>

namespace os {

enum class LoadFailure {
  Refused,      // nothing answers at the address
  NotFound,     // the host name does not resolve
  TimedOut,
  Certificate,  // the server's certificate is not trusted; never accepted
  Other,
};

// The reason as shown to the player.
const char* LoadFailureText(LoadFailure failure);

// The page's HTML. The address is shown escaped; the retry link is there only for an
// http or https address.
std::string LoadFailurePage(const std::string& address, LoadFailure failure);

}  // namespace os
