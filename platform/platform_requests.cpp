#include "platform/platform_requests.h"

#include <cstring>
#include <optional>

#include "platform/reply_reader.h"
#include "platform/signed_url.h"
#include "platform/utf8_to_local.h"

namespace {

using ReplyRule = std::optional<std::string> (*)(const std::string&);

// GET, read the member by its rule, convert it into the field. The field is touched
// only once there is a result. With pSameOriginAs, an address, or a final address after
// redirects, outside that address's scheme, host and port fails like a refused reply.
bool RunRequest(const std::string& url, const char* szFailureText, ReplyRule readMember,
                char* szField, std::size_t nFieldSize, std::string* pFailure,
                const CRequestLimits& limits, const std::string* pSameOriginAs = nullptr) {
  if (pFailure != nullptr) {
    pFailure->clear();
  }
  if (url.empty()) {
    return false;
  }
  const CHttpReply reply = HttpGetText(url, szFailureText, limits, pSameOriginAs);
  if (!reply.m_bOk) {
    if (pFailure != nullptr) {
      *pFailure = reply.m_strFailure;
    }
    return false;
  }
  const std::optional<std::string> member = readMember(reply.m_strBody);
  if (!member) {
    return false;
  }
  std::memset(szField, 0, nFieldSize);
  Utf8ToLocal(member->c_str(), szField, nFieldSize);
  return true;
}

}  // namespace

bool RequestUserName(const PlatformFields& fields, char (&szUserName)[kUserNameSize],
                     std::string* pFailure, const CRequestLimits& limits) {
  return RunRequest(BuildSignedUrl(fields, 1), kUserNameFailure, &ReadUserName, szUserName,
                    kUserNameSize, pFailure, limits);
}

bool RequestServerName(const PlatformFields& fields, const std::string& serverNumber,
                       char (&szServerName)[kServerNameSize], std::string* pFailure,
                       const CRequestLimits& limits) {
  // Text appended to urlplatform must not move the request to another host.
  return RunRequest(BuildServerNameUrl(fields.urlplatform, serverNumber), kServerNameFailure, &ReadServerName,
                    szServerName, kServerNameSize, pFailure, limits, &fields.urlplatform);
}

bool RequestGsChatUrl(const PlatformFields& fields, char (&szGsUrl)[kGsUrlSize],
                      std::string* pFailure, const CRequestLimits& limits) {
  return RunRequest(BuildSignedUrl(fields, 2), kGsChatFailure, &ReadGsUrl, szGsUrl, kGsUrlSize,
                    pFailure, limits);
}
