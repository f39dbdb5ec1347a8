#include "platform/platform_requests.h"

#include <vector>

#include "platform/signed_url.h"
#include "platform/utf8_to_local.h"

namespace {

CPlatformRequest Request(std::string url, const char* szFailureText, ReplyMember member, std::size_t nFieldSize,
                         std::string sameOriginAs = {}) {
  CPlatformRequest request;
  request.m_get.m_strUrl = std::move(url);
  request.m_get.m_strFailureText = szFailureText;
  request.m_get.m_member = member;
  request.m_get.m_strSameOriginAs = std::move(sameOriginAs);
  request.m_nFieldSize = nFieldSize;
  return request;
}

}  // namespace

CPlatformRequest UserNameRequest(const PlatformFields& fields) {
  return Request(BuildSignedUrl(fields, 1), kUserNameFailure, ReplyMember::kUserName, kUserNameSize);
}

CPlatformRequest ServerNameRequest(const PlatformFields& fields, const std::string& serverNumber) {
  // Text appended to urlplatform must not move the request to another host.
  return Request(BuildServerNameUrl(fields.urlplatform, serverNumber), kServerNameFailure, ReplyMember::kServerName,
                 kServerNameSize, fields.urlplatform);
}

CPlatformRequest GsChatRequest(const PlatformFields& fields) {
  return Request(BuildSignedUrl(fields, 2), kGsChatFailure, ReplyMember::kGsUrl, kGsUrlSize);
}

std::optional<std::string> ReadPlatformField(const CPlatformRequest& request, const CHttpReply& reply) {
  if (!reply.m_bOk) return std::nullopt;
  std::vector<char> field(request.m_nFieldSize + 1, '\0');
  Utf8ToLocal(reply.m_strBody.c_str(), field.data(), request.m_nFieldSize);
  return std::string(field.data());
}

void StartPlatformRequest(CHttpGet& get, const CPlatformRequest& request,
                          std::function<void(const std::optional<std::string>& value)> deliver) {
  get.Start(request.m_get, [request, deliver = std::move(deliver)](const CHttpReply& reply) {
    if (deliver) deliver(ReadPlatformField(request, reply));
  });
}
