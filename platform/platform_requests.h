// The three platform requests as the windows make them: each is built from the
// platform fields, run on a CHttpGet, and its reply read into the window's field.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/http_get.h"
#include "platform/platform_fields.h"

inline constexpr std::size_t kUserNameSize = 256;
inline constexpr std::size_t kServerNameSize = 255;
inline constexpr std::size_t kGsUrlSize = 255;

// Failure texts of the status check; kept for the caller, never shown.
inline constexpr const char* kUserNameFailure = "访问用户名url失败";
inline constexpr const char* kServerNameFailure = "访问当前服务器名失败";
inline constexpr const char* kGsChatFailure = "获取GS聊天接口";

// One request: the GET, and the size of the field its text goes into (terminator
// included).
struct CPlatformRequest {
  CHttpGetRequest m_get;
  std::size_t m_nFieldSize = 0;
};

// User-name request (signed, type 1): `data.user_name` after the `errno` check.
CPlatformRequest UserNameRequest(const PlatformFields& fields);
// Server-name request (unsigned): `urlplatform` followed by the server number;
// `servername`. Refused without a request when the number would move the address to
// another scheme, host or port than `urlplatform`'s, and failed when a redirect ends
// the request at such an address.
CPlatformRequest ServerNameRequest(const PlatformFields& fields, const std::string& serverNumber);
// GS chat request (signed, type 2): `data.gsurl`, possibly empty.
CPlatformRequest GsChatRequest(const PlatformFields& fields);

// The field's text from the reply: the member converted to local text and cut to fit
// the field; none when the request failed (the reply's failure says why).
std::optional<std::string> ReadPlatformField(const CPlatformRequest& request, const CHttpReply& reply);

// Runs the request on get; deliver receives the field's text, or none, on the GUI
// thread. Destroying get drops it.
void StartPlatformRequest(CHttpGet& get, const CPlatformRequest& request,
                          std::function<void(const std::optional<std::string>& value)> deliver);
