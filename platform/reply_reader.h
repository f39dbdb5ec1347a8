// The JSON replies of the three platform requests: which member is taken, and when.
#pragma once

#include <optional>
#include <string>

// Each reader parses the whole body (comments allowed, any value as root) and returns
// the member's UTF-8 text, or nothing when the reply gives no result. A root that is
// not an object gives no result.

// `errno` must be a string whose leading decimal integer is 0 (see ErrnoTextIsZero).
// Then `data.user_name`; a missing (or null) `data` or `user_name` gives the empty
// name, a `data` that is not an object or a `user_name` that is not a string gives
// no result.
std::optional<std::string> ReadUserName(const std::string& body);

// `servername` when it is a string; `error` and `errno` are not looked at.
std::optional<std::string> ReadServerName(const std::string& body);

// `data.gsurl` when `data` is an object and `gsurl` a string (possibly empty).
std::optional<std::string> ReadGsUrl(const std::string& body);

// Reads the text like atoi: leading white space, an optional sign, then digits; no
// leading digits read as 0. True when that value is 0.
bool ErrnoTextIsZero(const std::string& text);
