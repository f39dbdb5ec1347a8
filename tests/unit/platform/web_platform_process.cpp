#include "web_platform_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <regex>
#include <thread>

extern char** environ;

namespace {

constexpr auto kStartBound = std::chrono::seconds(30);
constexpr auto kStopBound = std::chrono::seconds(10);

int BoundLoopbackSocket(int* pPort) {
  const int nFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t nLength = sizeof address;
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
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    m_strError = "pipe failed";
    return false;
  }
  std::vector<std::string> args = {LC_PYTHON3, "-B", LC_WEBPLATFORM_SCRIPT, "--port", "0"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  const int nSpawn = posix_spawn(&m_pid, LC_PYTHON3, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  m_nOutFd = pipeFds[0];
  if (nSpawn != 0) {
    m_pid = -1;
    m_strError = "could not start " LC_PYTHON3;
    return false;
  }

  const auto deadline = std::chrono::steady_clock::now() + kStartBound;
  while (m_strOutput.find("webplatform: ready\n") == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) {
      m_strError = "no ready line in time; output so far: " + m_strOutput;
      return false;
    }
    pollfd poller{m_nOutFd, POLLIN, 0};
    if (poll(&poller, 1, 100) <= 0) {
      continue;
    }
    char buffer[4096];
    const ssize_t nRead = read(m_nOutFd, buffer, sizeof buffer);
    if (nRead <= 0) {
      m_strError = "web platform ended early; output: " + m_strOutput;
      return false;
    }
    m_strOutput.append(buffer, static_cast<size_t>(nRead));
  }
  std::smatch match;
  static const std::regex serving(R"(serving http://127\.0\.0\.1:([0-9]+)/)");
  if (!std::regex_search(m_strOutput, match, serving)) {
    m_strError = "no address in output: " + m_strOutput;
    return false;
  }
  m_nPort = std::stoi(match[1].str());
  return true;
}

void CWebPlatformProcess::Stop() {
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopBound;
    while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_pid = -1;
  }
  if (m_nOutFd >= 0) {
    close(m_nOutFd);
    m_nOutFd = -1;
  }
}

std::string HexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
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
  return nPort;
}

CSilentListener::CSilentListener() {
  m_nFd = BoundLoopbackSocket(&m_nPort);
  if (m_nFd >= 0 && listen(m_nFd, 16) != 0) {
    close(m_nFd);
    m_nFd = -1;
    m_nPort = 0;
  }
}

bool CSilentListener::HasPendingConnection() const {
  pollfd entry{m_nFd, POLLIN, 0};
  return m_nFd >= 0 && poll(&entry, 1, 0) == 1 && (entry.revents & POLLIN) != 0;
}

CSilentListener::~CSilentListener() {
  if (m_nFd >= 0) {
    close(m_nFd);
  }
}
