#include "platform/platform_requests.h"

#include <cstring>

#include "platform/signed_url.h"
#include "platform/utf8_to_local.h"

namespace {

// GET the member (the fetch helper reads it out of the reply), convert it into the
// field. The field is touched only once there is a result. With pSameOriginAs, an
// address, or a final address after redirects, outside that address's scheme, host and
// port fails like a refused reply.
bool RunRequest(const std::string& url, const char* szFailureText, ReplyMember member, char* szField,
                std::size_t nFieldSize, std::string* pFailure, const CRequestLimits& limits,
                const std::string* pSameOriginAs = nullptr) {
  if (pFailure != nullptr) {
    pFailure->clear();
  }
  if (url.empty()) {
    return false;
  }
  // A reply that gives no result fails with an empty failure.
  const CHttpReply reply = HttpGetText(url, szFailureText, limits, pSameOriginAs, member);
  if (!reply.m_bOk) {
    if (pFailure != nullptr) {
      *pFailure = reply.m_strFailure;
    }
    return false;
  }
  std::memset(szField, 0, nFieldSize);
  Utf8ToLocal(reply.m_strBody.c_str(), szField, nFieldSize);
  return true;
}

}  // namespace

bool RequestUserName(const PlatformFields& fields, char (&szUserName)[kUserNameSize], std::string* pFailure,
                     const CRequestLimits& limits) {
  return RunRequest(BuildSignedUrl(fields, 1), kUserNameFailure, ReplyMember::kUserName, szUserName, kUserNameSize,
                    pFailure, limits);
}

bool RequestServerName(const PlatformFields& fields, const std::string& serverNumber,
                       char (&szServerName)[kServerNameSize], std::string* pFailure, const CRequestLimits& limits) {
  // Text appended to urlplatform must not move the request to another host.
  return RunRequest(BuildServerNameUrl(fields.urlplatform, serverNumber), kServerNameFailure, ReplyMember::kServerName,
                    szServerName, kServerNameSize, pFailure, limits, &fields.urlplatform);
}

bool RequestGsChatUrl(const PlatformFields& fields, char (&szGsUrl)[kGsUrlSize], std::string* pFailure,
                      const CRequestLimits& limits) {
  return RunRequest(BuildSignedUrl(fields, 2), kGsChatFailure, ReplyMember::kGsUrl, szGsUrl, kGsUrlSize, pFailure,
                    limits);
}
