// The client's own page for a top-level load that failed: the reason in the client's
// language, the address, and a link that loads it again.
#pragma once

#include <string>

#include "os/page_policy.h"

// The reason as shown to the player.
const char* LoadFailureText(os::LoadFailure failure);

// The page's HTML. The address is shown escaped; the retry link is there only for an
// http or https address.
std::string LoadFailurePage(const std::string& address, os::LoadFailure failure);
