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

// The address a link opens: an absolute http or https address as it is; an address
// without a scheme that names a web host (www.example.com, example.com/pay) as http, as
// the Windows shell opens it; the empty text for anything else (_blank, a path, file:,
// javascript:, another scheme).
std::string WebAddressOf(std::string_view text);

// Hands a link (WebAddressOf) to the desktop's default handler; true if it was handed
// over. Anything else is refused and nothing runs.
bool OpenUri(const std::string& uri);

}  // namespace os
