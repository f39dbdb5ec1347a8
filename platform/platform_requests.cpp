/*
 * Builds the three requests by pairing an address from the signed_url functions with its failure
 * text, reply member and field size. Nothing is sent here; the result is a plain value for the
 * caller to start.
 */
#include "platform/platform_requests.h"

#include "platform/signed_url.h"

namespace {

// Time-outs keep their defaults and the agent stays empty. An empty sameOriginAs, as in both
// signed requests, means no origin is enforced.
CFetchRequest Request(std::string url, const char* szFailureText, ReplyMember member, std::size_t nFieldSize,
                      std::string sameOriginAs = {}) {
  CFetchRequest request;
  request.m_strUrl = std::move(url);
  request.m_strFailureText = szFailureText;
  request.m_member = member;
  request.m_strSameOriginAs = std::move(sameOriginAs);
  request.m_nFieldSize = nFieldSize;
  return request;
}

}  // namespace

CFetchRequest UserNameRequest(const PlatformFields& fields) {
  return Request(BuildSignedUrl(fields, 1), kUserNameFailure, ReplyMember::kUserName, kUserNameSize);
}

CFetchRequest ServerNameRequest(const PlatformFields& fields, const std::string& serverNumber) {
  // Text appended to urlplatform must not move the request to another host.
  return Request(BuildServerNameUrl(fields.urlplatform, serverNumber), kServerNameFailure, ReplyMember::kServerName,
                 kServerNameSize, fields.urlplatform);
}

CFetchRequest GsChatRequest(const PlatformFields& fields) {
  return Request(BuildSignedUrl(fields, 2), kGsChatFailure, ReplyMember::kGsUrl, kGsUrlSize);
}
