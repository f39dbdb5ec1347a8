#include "platform/fetch_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/http_get_text.h"

extern char** environ;

namespace {

// A reply is the body and a few short fields.
constexpr std::size_t kMaxReplyWireBytes = kMaxReplyBytes + 64 * 1024;
constexpr int kCancelCheckMs = 100;

class CPipe {
 public:
  CPipe() {
    if (pipe2(m_fds, O_CLOEXEC) != 0) m_fds[0] = m_fds[1] = -1;
  }
  ~CPipe() {
    CloseRead();
    CloseWrite();
  }
  CPipe(const CPipe&) = delete;
  CPipe& operator=(const CPipe&) = delete;

  bool IsOpen() const { return m_fds[0] >= 0; }
  int Read() const { return m_fds[0]; }
  int Write() const { return m_fds[1]; }
  void CloseRead() { Close(m_fds[0]); }
  void CloseWrite() { Close(m_fds[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int m_fds[2] = {-1, -1};
};

std::string SystemError(const char* szWhat, int nError) { return std::string(szWhat) + ": " + std::strerror(nError); }

// A request is written whole into the pipe's buffer before the helper starts, so the
// write never meets a closed pipe; one too long for the buffer (the helper would refuse
// it anyway) fails instead of blocking, since nothing reads yet.
bool WriteRequest(int fd, const std::string& text) {
  if (fcntl(fd, F_SETFL, O_NONBLOCK) != 0) return false;
  std::size_t nDone = 0;
  while (nDone < text.size()) {
    const ssize_t nWritten = write(fd, text.data() + nDone, text.size() - nDone);
    if (nWritten < 0 && errno == EINTR) continue;
    if (nWritten <= 0) return false;
    nDone += static_cast<std::size_t>(nWritten);
  }
  return true;
}

using Clock = std::chrono::steady_clock;

// Reaps the helper; one that has not ended by the deadline (or is not to be waited for)
// is killed first, so this never waits long.
void StopAndReap(pid_t pid, bool bKill, Clock::time_point deadline = Clock::now()) {
  while (!bKill) {
    const pid_t nDone = waitpid(pid, nullptr, WNOHANG);
    if (nDone == pid || (nDone < 0 && errno != EINTR)) return;
    if (Clock::now() >= deadline) break;
    usleep(2000);
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::variant<CFetchReply, std::string> RunFetchTool(const std::string& toolPath, const CFetchRequest& request,
                                                    long nWaitMs, const std::atomic<bool>* pCancel) {
  if (toolPath.empty()) return std::string("the fetch helper (gameclient-fetch) is missing");
  CPipe input;
  CPipe output;
  if (!input.IsOpen() || !output.IsOpen()) return SystemError("pipe", errno);
  if (!WriteRequest(input.Write(), EncodeFetchRequest(request))) return std::string("the request is too long");
  input.CloseWrite();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.Read(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output.Write(), STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The helper starts with no signal blocked, whatever this thread blocks.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  char* argv[] = {const_cast<char*>(toolPath.c_str()), nullptr};
  pid_t pid = 0;
  const int nSpawnError = posix_spawn(&pid, toolPath.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (nSpawnError != 0) return SystemError(("cannot start " + toolPath).c_str(), nSpawnError);
  input.CloseRead();
  output.CloseWrite();

  const auto deadline = Clock::now() + std::chrono::milliseconds(nWaitMs);
  std::string wire;
  char buffer[16384];
  for (;;) {
    if (pCancel != nullptr && pCancel->load()) {
      StopAndReap(pid, true);
      return std::string("the request was cancelled");
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      StopAndReap(pid, true);
      return std::string("the fetch helper did not answer in time");
    }
    pollfd readable{output.Read(), POLLIN, 0};
    const int nReady = poll(&readable, 1, static_cast<int>(std::min<long long>(left, kCancelCheckMs)));
    if (nReady < 0 && errno != EINTR) {
      const int nError = errno;
      StopAndReap(pid, true);
      return SystemError("poll", nError);
    }
    if (nReady <= 0) continue;
    const ssize_t nRead = read(output.Read(), buffer, sizeof buffer);
    if (nRead < 0 && errno == EINTR) continue;
    if (nRead < 0) {
      const int nError = errno;
      StopAndReap(pid, true);
      return SystemError("read", nError);
    }
    if (nRead == 0) break;  // the helper closed its output: its reply is whole
    wire.append(buffer, static_cast<std::size_t>(nRead));
    if (wire.size() > kMaxReplyWireBytes) {
      StopAndReap(pid, true);
      return std::string("the fetch helper's reply is too long");
    }
  }
  // The reply is whole; the helper only has to exit.
  StopAndReap(pid, false, std::max(deadline, Clock::now() + std::chrono::seconds(1)));
  auto reply = DecodeFetchReply(wire);
  if (!reply) return std::string("the fetch helper ended without a reply");
  return std::move(*reply);
}
