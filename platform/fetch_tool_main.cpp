// gameclient-fetch: the client's platform requests leave its process through this
// helper. It reads requests from standard input as they come, makes each GET with
// libcurl on a thread of its own, and writes each reply to standard output under the
// request's number (platform/fetch_wire.h): the body, or for a platform reply the one
// member the client takes. It ends when the client closes its input.
// Keeping libcurl, its TLS stack and the JSON reader here keeps them out of the
// long-lived client: its memory and start-up, and its exposure to what a server sends.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>

#include "platform/curl_fetch.h"
#include "platform/fetch_wire.h"
#include "platform/reply_member.h"

namespace {

// The client makes a handful at once; more wait for a free slot.
constexpr int kMaxConcurrent = 16;

bool WriteAll(int fd, const std::string& text) {
  std::size_t nDone = 0;
  while (nDone < text.size()) {
    const ssize_t nWritten = write(fd, text.data() + nDone, text.size() - nDone);
    if (nWritten < 0 && errno == EINTR) continue;
    if (nWritten <= 0) return false;
    nDone += static_cast<std::size_t>(nWritten);
  }
  return true;
}

std::mutex g_outputMutex;
std::counting_semaphore<kMaxConcurrent> g_slots(kMaxConcurrent);

void Serve(unsigned long nId, const std::string& payload, bool bCurlStarted) {
  CFetchReply reply;
  const auto request = DecodeFetchRequest(payload);
  if (!request) {
    reply.m_strMessage = "the fetch helper got a damaged request";
  } else if (!bCurlStarted) {
    reply.m_strMessage = "the network library could not start";
  } else {
    reply = CurlFetch(*request);
    KeepReplyMember(request->m_member, reply);
  }
  const std::string message = EncodeFetchMessage(nId, EncodeFetchReply(reply));
  {
    const std::lock_guard lock(g_outputMutex);
    if (!WriteAll(STDOUT_FILENO, message)) _exit(1);  // the client has gone
  }
  g_slots.release();
}

}  // namespace

int main() {
  const bool bCurlStarted = StartCurl();
  CFetchMessageReader requests(kMaxRequestWireBytes);
  char buffer[4096];
  for (;;) {
    const ssize_t nRead = read(STDIN_FILENO, buffer, sizeof buffer);
    if (nRead < 0 && errno == EINTR) continue;
    // Input closed: nobody waits for a reply still being fetched.
    if (nRead <= 0) _exit(0);
    requests.Feed(buffer, static_cast<std::size_t>(nRead));
    unsigned long nId = 0;
    std::string payload;
    for (;;) {
      const auto next = requests.Take(nId, payload);
      if (next == CFetchMessageReader::Next::kNeedMore) break;
      if (next == CFetchMessageReader::Next::kDamaged) {
        std::fprintf(stderr, "gameclient-fetch: damaged input\n");
        _exit(2);
      }
      g_slots.acquire();
      std::thread(Serve, nId, payload, bCurlStarted).detach();
    }
  }
}
