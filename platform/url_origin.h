// Comparing the peers of two addresses.
#pragma once

#include <string>

// True when both addresses parse and name the same scheme, host and port (default
// ports filled in). Used to keep text appended to `urlplatform` from moving a request
// to another host.
bool HaveSameOrigin(const std::string& first, const std::string& second);
