// The three platform requests, one function each, as the windows call them.
#pragma once

#include <cstddef>
#include <string>

#include "platform/http_get_text.h"
#include "platform/platform_fields.h"

inline constexpr std::size_t kUserNameSize = 256;
inline constexpr std::size_t kServerNameSize = 255;
inline constexpr std::size_t kGsUrlSize = 255;

// Failure texts of the status check; kept for the caller, never shown.
inline constexpr const char* kUserNameFailure = "访问用户名url失败";
inline constexpr const char* kServerNameFailure = "访问当前服务器名失败";
inline constexpr const char* kGsChatFailure = "获取GS聊天接口";

// Each request either fills its field (cleared, then the converted reply text, cut to
// fit) and returns true, or returns false and leaves the field exactly as it was. On
// failure, pFailure (when given) receives the failure text or the transport's message;
// a reply that gives no result leaves it empty.

// User-name request (signed, type 1): `data.user_name` after the `errno` check.
bool RequestUserName(const PlatformFields& fields, char (&szUserName)[kUserNameSize], std::string* pFailure = nullptr,
                     const CRequestLimits& limits = {});

// Server-name request (unsigned): `urlplatform` followed by the server number;
// `servername`. Refused without a request when the number would move the address to
// another scheme, host or port than `urlplatform`'s, and failed when a redirect ends
// the request at such an address.
bool RequestServerName(const PlatformFields& fields, const std::string& serverNumber,
                       char (&szServerName)[kServerNameSize], std::string* pFailure = nullptr,
                       const CRequestLimits& limits = {});

// GS chat request (signed, type 2): `data.gsurl`, possibly empty.
bool RequestGsChatUrl(const PlatformFields& fields, char (&szGsUrl)[kGsUrlSize], std::string* pFailure = nullptr,
                      const CRequestLimits& limits = {});
