// The server number carried by the game page address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text between the first "skey=" and the first "&" after it (possibly empty); no
// value when either is missing. A plain substring search: "xskey=" counts too. When
// there is a value v, the window signs its requests with the server key "s" + v and
// asks for the name of server v.
std::optional<std::string> FindServerNumber(std::string_view gameUrl);
