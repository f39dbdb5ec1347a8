// The three platform requests as the windows make them: each is built from the
// platform fields and run on a CHttpGet; its reply's body is the window's field.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/fetch_wire.h"
#include "platform/platform_fields.h"

inline constexpr std::size_t kUserNameSize = 256;
inline constexpr std::size_t kServerNameSize = 255;
inline constexpr std::size_t kGsUrlSize = 255;

// Failure texts of the status check; kept for the caller, never shown.
inline constexpr const char* kUserNameFailure = "访问用户名url失败";
inline constexpr const char* kServerNameFailure = "访问当前服务器名失败";
inline constexpr const char* kGsChatFailure = "获取GS聊天接口";

// User-name request (signed, type 1): `data.user_name` after the `errno` check.
CFetchRequest UserNameRequest(const PlatformFields& fields);
// Server-name request (unsigned): `urlplatform` followed by the server number;
// `servername`. Refused without a request when the number would move the address to
// another scheme, host or port than `urlplatform`'s, and failed when a redirect ends
// the request at such an address.
CFetchRequest ServerNameRequest(const PlatformFields& fields, const std::string& serverNumber);
// GS chat request (signed, type 2): `data.gsurl`, possibly empty.
CFetchRequest GsChatRequest(const PlatformFields& fields);

// The field's text (local text cut to the field), or none when the request failed.
inline std::optional<std::string> FieldOf(const CFetchReply& reply) {
  return reply.Ok() ? std::optional<std::string>(reply.m_strBody) : std::nullopt;
}
