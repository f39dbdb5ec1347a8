// MD5 (RFC 1321): the digest the operator's platform signs its requests with. Only a
// request signature, never a protection of anything here; GLib's, which the client
// loads anyway.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace os {

std::array<std::uint8_t, 16> Md5(std::string_view bytes);

}  // namespace os
