// Opening a web address with the desktop's default handler (the user's browser). Only
// well-formed http and https addresses are ever handed over: a link from a package or a
// page must not be able to start a program or open a local file.
#pragma once

#include <string>
#include <string_view>

namespace os {

// Whether text is an absolute http or https address: the scheme (any letter case), "//",
// a non-empty host with an optional numeric port, and no spaces or control characters.
bool IsWebAddress(std::string_view text);

// Hands a web address to the desktop's default handler; true if it was handed over.
// Anything IsWebAddress refuses is refused here too and nothing runs.
bool OpenUri(const std::string& uri);

}  // namespace os
