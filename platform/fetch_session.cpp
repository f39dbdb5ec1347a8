#include "platform/fetch_session.h"

#include <algorithm>
#include <vector>

#include "os/gui_thread.h"
#include "platform/utf8_to_local.h"

namespace {

// A reply is the body and a few short fields.
constexpr std::size_t kMaxReplyWireBytes = kMaxReplyBytes + 64 * 1024;
// The helper's own bounds end every GET; past them by this much, it is stopped.
constexpr long kHelperGraceMs = 5000;

constexpr const char* kNoReply = "the fetch helper ended without a reply";

CFetchReply Failure(FetchOutcome outcome, std::string why) {
  CFetchReply reply;
  reply.m_outcome = outcome;
  reply.m_strFailure = std::move(why);
  return reply;
}

}  // namespace

CFetchSession::CFetchSession(std::string toolPath) : m_toolPath(std::move(toolPath)) {}

CFetchSession::~CFetchSession() {
  m_waiting.clear();
  m_helper.Stop();
}

unsigned long CFetchSession::Start(const CFetchRequest& request, Deliver deliver) {
  const unsigned long nId = ++m_nLastId;
  CWaiting& waiting = m_waiting[nId];
  waiting.deliver = std::move(deliver);
  waiting.nFieldSize = request.m_nFieldSize;
  const std::string encoded = EncodeFetchRequest(request);
  if (request.m_strUrl.empty()) {
    FailLater(nId, {});  // nothing to ask, and no helper started
    return nId;
  }
  if (m_toolPath.empty()) {
    FailLater(nId, "the fetch helper (gameclient-fetch) is missing");
    return nId;
  }
  if (encoded.size() > kMaxRequestWireBytes) {
    FailLater(nId, "the request is too long");
    return nId;
  }
  std::string why;
  if (!m_helper.IsRunning()) {
    if (!m_helper.Start(
            m_toolPath, [this](std::string_view bytes) { OnOutput(bytes); }, [this] { StopHelper(kNoReply); }, why)) {
      FailLater(nId, why);
      return nId;
    }
    m_replies = CFetchMessageReader(kMaxReplyWireBytes);
    ++m_nRuns;
  }
  const long nWaitMs = std::max(request.m_nConnectTimeoutMs, request.m_nTotalTimeoutMs) + kHelperGraceMs;
  waiting.deadline = std::make_unique<os::Timer>();
  waiting.deadline->Start(static_cast<unsigned>(nWaitMs),
                          [this] { StopHelper("the fetch helper did not answer in time"); });
  m_helper.Write(EncodeFetchMessage(nId, encoded));
  return nId;
}

void CFetchSession::Cancel(unsigned long nId) {
  m_waiting.erase(nId);
  StopWhenIdle();
}

// Fails a request that never reached the helper, later on the GUI thread.
void CFetchSession::FailLater(unsigned long nId, std::string why) {
  const FetchOutcome outcome = why.empty() ? FetchOutcome::kNoResult : FetchOutcome::kTransportError;
  os::PostToGuiThread([self = std::weak_ptr<CFetchSession*>(m_self), nId, outcome, why = std::move(why)] {
    if (const auto pSelf = self.lock()) (*pSelf)->Finish(nId, Failure(outcome, why));
  });
}

// Delivers the reply unless the request was cancelled.
void CFetchSession::Finish(unsigned long nId, CFetchReply reply) {
  const auto found = m_waiting.find(nId);
  if (found == m_waiting.end()) return;
  const Deliver deliver = std::move(found->second.deliver);
  const std::size_t nFieldSize = found->second.nFieldSize;
  m_waiting.erase(found);
  StopWhenIdle();
  if (reply.Ok() && nFieldSize > 0) {
    std::vector<char> field(nFieldSize + 1, '\0');
    Utf8ToLocal(reply.m_strBody.c_str(), field.data(), nFieldSize);
    reply.m_strBody = field.data();
  }
  if (deliver) deliver(reply);
}

void CFetchSession::OnOutput(std::string_view bytes) {
  m_replies.Feed(bytes.data(), bytes.size());
  // Cut out every whole reply first: a deliver may start, cancel or fail requests.
  std::vector<std::pair<unsigned long, std::string>> replies;
  unsigned long nId = 0;
  std::string payload;
  for (;;) {
    const auto next = m_replies.Take(nId, payload);
    if (next == CFetchMessageReader::Next::kNeedMore) break;
    if (next == CFetchMessageReader::Next::kDamaged) {
      StopHelper("the fetch helper answered nonsense");
      return;
    }
    replies.emplace_back(nId, std::move(payload));
  }
  for (auto& [nReplyId, text] : replies) {
    auto reply = DecodeFetchReply(text);
    Finish(nReplyId, reply ? std::move(*reply)
                           : Failure(FetchOutcome::kTransportError, "the fetch helper's reply is damaged"));
  }
}

// Stops the helper; every request sent to it and not answered fails with why.
void CFetchSession::StopHelper(const char* szWhy) {
  m_helper.Stop();
  std::vector<unsigned long> failed;
  for (const auto& [nId, waiting] : m_waiting) {
    if (waiting.deadline) failed.push_back(nId);
  }
  for (const unsigned long nId : failed) Finish(nId, Failure(FetchOutcome::kTransportError, szWhy));
}

// Once the main loop comes round with no request waiting, the helper is stopped; a
// request made meanwhile (one a reply's window makes at once) keeps the run.
void CFetchSession::StopWhenIdle() {
  if (!m_waiting.empty() || !m_helper.IsRunning()) return;
  os::PostToGuiThread([self = std::weak_ptr<CFetchSession*>(m_self)] {
    const auto pSelf = self.lock();
    if (pSelf && (*pSelf)->m_waiting.empty()) (*pSelf)->m_helper.Stop();
  });
}
