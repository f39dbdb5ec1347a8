// gameclient-fetch: the client's platform requests leave its process through this
// helper. It reads requests from standard input as they come, runs their GETs side by
// side on one libcurl multi handle (standard input is one more descriptor it waits on),
// and writes each reply to standard output under the request's number
// (platform/fetch_wire.h): the body, or for a platform reply the one member the client
// takes. It ends when the client closes its input.
// Keeping libcurl, its TLS stack and the JSON reader here keeps them out of the
// long-lived client: its memory and start-up, and its exposure to what a server sends.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/curl_fetch.h"
#include "platform/fetch_wire.h"
#include "platform/reply_member.h"

namespace {

// The client makes a handful at once; libcurl queues the rest until a connection is free.
constexpr long kMaxConnections = 16;
// How long one wait lasts at most; libcurl's own timers shorten it.
constexpr int kWaitMs = 1000;

void WriteAll(const std::string& text) {
  std::size_t nDone = 0;
  while (nDone < text.size()) {
    const ssize_t nWritten = write(STDOUT_FILENO, text.data() + nDone, text.size() - nDone);
    if (nWritten < 0 && errno == EINTR) continue;
    if (nWritten <= 0) _exit(1);  // the client has gone
    nDone += static_cast<std::size_t>(nWritten);
  }
}

void Reply(unsigned long nId, ReplyMember member, CFetchReply reply) {
  KeepReplyMember(member, reply);
  WriteAll(EncodeFetchMessage(nId, EncodeFetchReply(reply)));
}

void ReplyFailure(unsigned long nId, const char* szWhy) {
  CFetchReply reply;
  reply.m_strFailure = szWhy;
  Reply(nId, ReplyMember::kWholeBody, std::move(reply));
}

class CHelper {
 public:
  CHelper() : m_pMulti(StartCurl() ? curl_multi_init() : nullptr) {
    if (m_pMulti != nullptr) curl_multi_setopt(m_pMulti, CURLMOPT_MAX_TOTAL_CONNECTIONS, kMaxConnections);
  }

  [[noreturn]] void Run() {
    const int nFlags = fcntl(STDIN_FILENO, F_GETFL);
    if (nFlags >= 0) fcntl(STDIN_FILENO, F_SETFL, nFlags | O_NONBLOCK);
    for (;;) {
      bool bInput = false;
      if (m_pMulti != nullptr) {
        curl_waitfd input{STDIN_FILENO, CURL_WAIT_POLLIN, 0};
        curl_multi_poll(m_pMulti, &input, 1, kWaitMs, nullptr);
        bInput = input.revents != 0;
      } else {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        bInput = poll(&input, 1, -1) > 0;
      }
      if (bInput) ReadRequests();
      if (m_pMulti != nullptr) Perform();
    }
  }

 private:
  void ReadRequests() {
    char buffer[4096];
    const ssize_t nRead = read(STDIN_FILENO, buffer, sizeof buffer);
    if (nRead < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // Input closed: nobody waits for a reply still being fetched.
    if (nRead <= 0) _exit(0);
    m_requests.Feed(buffer, static_cast<std::size_t>(nRead));
    unsigned long nId = 0;
    std::string payload;
    for (;;) {
      const auto next = m_requests.Take(nId, payload);
      if (next == CFetchMessageReader::Next::kNeedMore) return;
      if (next == CFetchMessageReader::Next::kDamaged) {
        std::fprintf(stderr, "gameclient-fetch: damaged input\n");
        _exit(2);
      }
      Begin(nId, payload);
    }
  }

  void Begin(unsigned long nId, const std::string& payload) {
    const auto request = DecodeFetchRequest(payload);
    if (!request) return ReplyFailure(nId, "the fetch helper got a damaged request");
    if (m_pMulti == nullptr) return ReplyFailure(nId, "the network library could not start");
    auto pFetch = std::make_unique<CCurlFetch>(*request);
    if (pFetch->Refused()) return Reply(nId, request->m_member, *pFetch->Refused());
    if (curl_multi_add_handle(m_pMulti, pFetch->Handle()) != CURLM_OK) {
      return ReplyFailure(nId, "the network library refused the request");
    }
    CURL* pHandle = pFetch->Handle();
    m_transfers[pHandle] = {nId, std::move(pFetch)};
  }

  void Perform() {
    int nRunning = 0;
    curl_multi_perform(m_pMulti, &nRunning);
    int nQueued = 0;
    while (CURLMsg* pMessage = curl_multi_info_read(m_pMulti, &nQueued)) {
      if (pMessage->msg != CURLMSG_DONE) continue;
      CURL* pHandle = pMessage->easy_handle;
      const CURLcode result = pMessage->data.result;
      const auto done = m_transfers.find(pHandle);
      curl_multi_remove_handle(m_pMulti, pHandle);
      if (done == m_transfers.end()) continue;
      const auto [nId, pFetch] = std::move(done->second);
      m_transfers.erase(done);
      Reply(nId, pFetch->Member(), pFetch->Finish(result));
    }
  }

  CURLM* const m_pMulti;  // none when libcurl could not start
  CFetchMessageReader m_requests{kMaxRequestWireBytes};
  // Each running transfer by its easy handle, with its request's number.
  std::map<CURL*, std::pair<unsigned long, std::unique_ptr<CCurlFetch>>> m_transfers;
};

}  // namespace

int main() { CHelper().Run(); }
