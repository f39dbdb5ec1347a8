/*
 * Runs the web platform script as a child process and learns its port from what it prints, so that
 * tests need no fixed port. Start must succeed before Base gives a usable address, and the Canned
 * functions build on that address, carrying bodies and locations as hex in the path. The rest
 * supplies loopback ports that refuse or never answer, both made by BoundLoopbackSocket.
 */
#include "web_platform_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <regex>

namespace {

constexpr auto kStartBound = std::chrono::seconds(30);
constexpr auto kStopBound = std::chrono::seconds(10);

// Returns a bound socket that the caller must close, or -1 with *pPort left as it was.
int BoundLoopbackSocket(int* pPort) {
  const int nFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t nLength = sizeof address;
  // The checks run left to right, so a failed socket never reaches bind. Port 0 lets the kernel
  // choose, and getsockname then reads back the port it chose.
  if (nFd < 0 || bind(nFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(nFd, reinterpret_cast<sockaddr*>(&address), &nLength) != 0) {
    if (nFd >= 0) {
      close(nFd);
    }
    return -1;
  }
  *pPort = ntohs(address.sin_port);
  return nFd;
}

}  // namespace

CWebPlatformProcess::~CWebPlatformProcess() { Stop(); }

std::string CWebPlatformProcess::Base() const {
  return "http://127.0.0.1:" + std::to_string(m_nPort);
}

bool CWebPlatformProcess::Start(const std::vector<std::string>& extraArgs) {
  std::vector<std::string> args = {LC_PYTHON3, "-B", LC_WEBPLATFORM_SCRIPT, "--port", "0"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  if (!m_process.Start(args)) {
    m_strError = "could not start " LC_PYTHON3;
    return false;
  }
  const auto deadline = e2e::Clock::now() + kStartBound;
  for (;;) {
    // Worked out anew on each pass, so the 30 seconds cover the whole wait and not each line.
    const auto left = std::chrono::duration_cast<e2e::milliseconds>(deadline - e2e::Clock::now());
    const std::optional<std::string> line =
        left.count() > 0 ? m_process.ReadLine(left) : std::optional<std::string>();
    if (!line) {
      m_strError = "no ready line in time (or the platform ended); output so far: " + m_strOutput;
      return false;
    }
    // Kept for the port search below and for the error texts.
    m_strOutput += *line + "\n";
    if (*line == "webplatform: ready") break;
  }
  std::smatch match;
  static const std::regex serving(R"(serving http://127\.0\.0\.1:([0-9]+)/)");
  // The address has to be printed before the ready line, since reading stops there.
  if (!std::regex_search(m_strOutput, match, serving)) {
    m_strError = "no address in output: " + m_strOutput;
    return false;
  }
  m_nPort = std::stoi(match[1].str());
  return true;
}

void CWebPlatformProcess::Stop() {
  if (m_process.IsRunning()) m_process.Stop(std::chrono::duration_cast<e2e::milliseconds>(kStopBound));
}

std::string HexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    // Without the cast a signed char such as 0xE7 would be negative and index outside kDigits;
    // with it the byte gives "e7".
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

std::string CannedReplyUrl(const std::string& base, int nStatus, std::string_view body) {
  return base + "/test/reply/" + std::to_string(nStatus) + "/" + HexOf(body) + "/";
}

std::string CannedRedirectUrl(const std::string& base, const std::string& location) {
  return base + "/test/redirect/" + HexOf(location) + "/";
}

std::string CannedHopsUrl(const std::string& base, int nHops, std::string_view body) {
  return base + "/test/hops/" + std::to_string(nHops) + "/" + HexOf(body) + "/";
}

int ClosedLoopbackPort() {
  int nPort = 0;
  const int nFd = BoundLoopbackSocket(&nPort);
  if (nFd >= 0) {
    close(nFd);
  }
  // Still 0 if no socket could be bound.
  return nPort;
}

CSilentListener::CSilentListener() {
  m_nFd = BoundLoopbackSocket(&m_nPort);
  // Listening is enough for the kernel to complete connections, and up to about 16 can queue, as
  // nothing here calls accept.
  if (m_nFd >= 0 && listen(m_nFd, 16) != 0) {
    close(m_nFd);
    m_nFd = -1;
    m_nPort = 0;
  }
}

bool CSilentListener::HasPendingConnection() const {
  // A listening socket polls as readable when a connection waits to be accepted; the timeout of 0
  // makes this a check without waiting.
  pollfd entry{m_nFd, POLLIN, 0};
  return m_nFd >= 0 && poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

CSilentListener::~CSilentListener() {
  if (m_nFd >= 0) {
    close(m_nFd);
  }
}
