// MD5 (RFC 1321): the digest the operator's platform signs its requests with. Only a
// request signature, never a protection of anything here; made in the client itself so
// that no cryptography library is loaded into its process for it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

std::array<std::uint8_t, 16> Md5(std::string_view bytes);
