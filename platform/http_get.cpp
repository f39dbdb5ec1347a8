#include "platform/http_get.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/fetch_session.h"
#include "platform/fetch_tool_path.h"

namespace {

// The helper's own bounds end every GET; past them by this much, it is stopped.
constexpr long kHelperGraceMs = 5000;

// The agent is the program's own name: the executable's file name without extension.
const std::string& AgentName() {
  static const std::string name = [] {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.stem().string();
  }();
  return name;
}

const std::string& ToolPath() {
  static const std::string path = FetchToolPath();
  return path;
}

// Lives to the end of the process; the helper ends by itself once its input closes with
// the process.
CFetchSession& Session() {
  static CFetchSession* const pSession = new CFetchSession(ToolPath());
  return *pSession;
}

CHttpReply Failed(CHttpReply reply, std::string failure) {
  reply.m_bOk = false;
  reply.m_strBody.clear();
  reply.m_strFailure = std::move(failure);
  return reply;
}

CHttpReply ReadReply(CFetchSession::Result ran, const std::string& failureText) {
  CHttpReply reply;
  if (auto* pWhyNot = std::get_if<std::string>(&ran)) {
    return Failed(std::move(reply), std::move(*pWhyNot));
  }
  CFetchReply& fetched = std::get<CFetchReply>(ran);
  reply.m_nStatus = fetched.m_nStatus;
  reply.m_strFinalUrl = std::move(fetched.m_strFinalUrl);
  switch (fetched.m_outcome) {
    case FetchOutcome::kOk:
      reply.m_bOk = true;
      reply.m_strBody = std::move(fetched.m_strBody);
      return reply;
    case FetchOutcome::kStatusFailed:
    case FetchOutcome::kOtherOrigin:
      return Failed(std::move(reply), failureText);
    case FetchOutcome::kNoResult:
      return Failed(std::move(reply), std::string());
    case FetchOutcome::kTooLarge:
      return Failed(std::move(reply), kReplyTooLargeFailure);
    case FetchOutcome::kTransportError:
      break;
  }
  return Failed(std::move(reply), std::move(fetched.m_strMessage));
}

}  // namespace

bool StartNetwork() { return !ToolPath().empty(); }

void CHttpGet::Start(const CHttpGetRequest& request, Deliver deliver) {
  Cancel();
  auto done = [this, deliver = std::move(deliver), failureText = request.m_strFailureText](
                  CFetchSession::Result ran) {
    m_nPending = 0;
    if (deliver) deliver(ReadReply(std::move(ran), failureText));
  };
  CFetchRequest fetch;
  fetch.m_strUrl = request.m_strUrl;
  fetch.m_nConnectTimeoutMs = request.m_limits.m_nConnectTimeoutMs;
  fetch.m_nTotalTimeoutMs = request.m_limits.m_nTotalTimeoutMs;
  fetch.m_strAgent = AgentName();
  fetch.m_strSameOriginAs = request.m_strSameOriginAs;
  fetch.m_member = request.m_member;
  const long nWaitMs = std::max(fetch.m_nConnectTimeoutMs, fetch.m_nTotalTimeoutMs) + kHelperGraceMs;
  m_nPending = Session().Start(fetch, nWaitMs, std::move(done));
}

void CHttpGet::Cancel() {
  if (m_nPending == 0) return;
  Session().Cancel(m_nPending);
  m_nPending = 0;
}
