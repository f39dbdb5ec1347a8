// gameclient-fetch: the client's platform requests leave its process through this
// helper, one run per GET. It reads one request from standard input, makes the GET with
// libcurl and writes one reply to standard output (platform/fetch_wire.h). Keeping
// libcurl and its TLS stack here keeps them out of the long-lived client: its memory and
// start-up, and its exposure to what a server sends.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/curl_fetch.h"
#include "platform/fetch_wire.h"

namespace {

// A request is an address and a few small fields.
constexpr std::size_t kMaxRequestBytes = 64 * 1024;

bool ReadAll(int fd, std::string& out) {
  char buffer[4096];
  for (;;) {
    const ssize_t nRead = read(fd, buffer, sizeof buffer);
    if (nRead == 0) return true;
    if (nRead < 0) return false;
    out.append(buffer, static_cast<std::size_t>(nRead));
    if (out.size() > kMaxRequestBytes) return false;
  }
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t nDone = 0;
  while (nDone < text.size()) {
    const ssize_t nWritten = write(fd, text.data() + nDone, text.size() - nDone);
    if (nWritten <= 0) return false;
    nDone += static_cast<std::size_t>(nWritten);
  }
  return true;
}

}  // namespace

int main() {
  std::string input;
  const auto request = ReadAll(STDIN_FILENO, input) ? DecodeFetchRequest(input) : std::nullopt;
  if (!request) {
    std::fprintf(stderr, "gameclient-fetch: no valid request on standard input\n");
    return 2;
  }
  CFetchReply reply;
  if (!StartCurl()) {
    reply.m_strMessage = "the network library could not start";
  } else {
    reply = CurlFetch(*request);
  }
  return WriteAll(STDOUT_FILENO, EncodeFetchReply(reply)) ? 0 : 1;
}
