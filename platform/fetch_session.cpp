#include "platform/fetch_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "os/gui_thread.h"
#include "platform/http_get.h"

extern char** environ;

namespace {

// A reply is the body and a few short fields.
constexpr std::size_t kMaxReplyWireBytes = kMaxReplyBytes + 64 * 1024;
// How often the session looks at the deadlines while a request waits.
constexpr int kTickMs = 100;

constexpr const char* kNoReply = "the fetch helper ended without a reply";

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

bool SetNonBlocking(int fd) {
  const int nFlags = fcntl(fd, F_GETFL);
  return nFlags >= 0 && fcntl(fd, F_SETFL, nFlags | O_NONBLOCK) == 0;
}

std::string SystemError(const std::string& what, int nError) { return what + ": " + std::strerror(nError); }

}  // namespace

CFetchSession::CFetchSession(std::string toolPath, std::chrono::milliseconds linger)
    : m_toolPath(std::move(toolPath)), m_linger(linger) {
  int fds[2] = {-1, -1};
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    m_wakeRead = fds[0];
    m_wakeWrite = fds[1];
  }
  m_thread = std::thread([this] { Run(); });
}

CFetchSession::~CFetchSession() {
  {
    const std::lock_guard lock(m_mutex);
    m_bStopping = true;
    WakeSession();
  }
  m_thread.join();
  CloseFd(m_wakeRead);
  CloseFd(m_wakeWrite);
}

unsigned long CFetchSession::Start(const CFetchRequest& request, long nWaitMs, Deliver deliver) {
  const std::lock_guard lock(m_mutex);
  const unsigned long nId = ++m_nLastId;
  {
    const std::lock_guard deliversLock(m_delivers->mutex);
    m_delivers->byId[nId] = std::move(deliver);
  }
  const std::string encoded = EncodeFetchRequest(request);
  if (request.m_strUrl.empty()) {
    Answer(nId, std::string());  // nothing to ask: no reason, and no helper started
  } else if (m_toolPath.empty()) {
    Answer(nId, std::string("the fetch helper (gameclient-fetch) is missing"));
  } else if (encoded.size() > kMaxRequestWireBytes) {
    Answer(nId, std::string("the request is too long"));
  } else if (m_bStopping || m_wakeWrite < 0) {
    Answer(nId, std::string("the fetch helper cannot be reached"));
  } else {
    m_waiting[nId] = Clock::now() + std::chrono::milliseconds(nWaitMs);
    m_outgoing += EncodeFetchMessage(nId, encoded);
    WakeSession();
  }
  return nId;
}

void CFetchSession::Cancel(unsigned long nId) {
  {
    const std::lock_guard deliversLock(m_delivers->mutex);
    m_delivers->byId.erase(nId);
  }
  const std::lock_guard lock(m_mutex);
  m_waiting.erase(nId);
}

// With m_mutex held: the request is answered; its deliver runs later on the GUI thread,
// unless it is cancelled first.
void CFetchSession::Answer(unsigned long nId, Result result) {
  m_waiting.erase(nId);
  os::PostToGuiThread([delivers = m_delivers, nId, result = std::move(result)]() mutable {
    Deliver deliver;
    {
      const std::lock_guard lock(delivers->mutex);
      const auto found = delivers->byId.find(nId);
      if (found == delivers->byId.end()) return;  // cancelled
      deliver = std::move(found->second);
      delivers->byId.erase(found);
    }
    if (deliver) deliver(std::move(result));
  });
}

int CFetchSession::HelperRuns() const {
  const std::lock_guard lock(m_mutex);
  return m_nRuns;
}

pid_t CFetchSession::HelperPid() const {
  const std::lock_guard lock(m_mutex);
  return m_pid;
}

void CFetchSession::WakeSession() {
  const char byte = 1;
  if (m_wakeWrite >= 0 && write(m_wakeWrite, &byte, 1) < 0) {
    // Full: the session is woken anyway.
  }
}

void CFetchSession::Run() {
  // A helper that has gone makes a write to it fail with EPIPE instead of a signal that
  // would end the client.
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

  std::unique_lock lock(m_mutex);
  while (!m_bStopping) {
    const auto now = Clock::now();
    bool bBusy = !m_outgoing.empty();
    bool bExpired = false;
    for (const auto& [nId, deadline] : m_waiting) {
      bBusy = true;
      bExpired = bExpired || deadline <= now;
    }
    if (bExpired) {
      StopHelper(true);
      FailAll("the fetch helper did not answer in time");
    }
    if (!m_outgoing.empty() && m_pid == 0) StartHelper();
    if (bBusy) m_idleSince = now;
    if (m_pid != 0 && !bBusy && now - m_idleSince >= m_linger) StopHelper(false);

    pollfd fds[3] = {{m_wakeRead, POLLIN, 0}, {m_fromHelper, POLLIN, 0}, {m_toHelper, POLLOUT, 0}};
    const nfds_t nCount = m_pid == 0 ? 1 : (m_outgoing.empty() ? 2 : 3);
    // With no helper and nothing to send, only a new request wakes the session.
    const int nTimeoutMs = m_pid == 0 && !bBusy ? -1 : kTickMs;
    lock.unlock();
    const int nReady = poll(fds, nCount, nTimeoutMs);
    lock.lock();
    if (nReady <= 0) continue;
    if (fds[0].revents != 0) {
      char drain[64];
      while (read(m_wakeRead, drain, sizeof drain) > 0) {
      }
    }
    if (m_pid != 0 && nCount == 3 && fds[2].revents != 0) WriteOutgoing();
    if (m_pid != 0 && fds[1].revents != 0) ReadReplies();
  }
  StopHelper(true);
  FailAll("the fetch helper was stopped");
}

void CFetchSession::StartHelper() {
  int input[2] = {-1, -1};
  int output[2] = {-1, -1};
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
    const int nError = errno;
    for (int fd : {input[0], input[1], output[0], output[1]}) CloseFd(fd);
    m_outgoing.clear();
    FailAll(SystemError("pipe", nError));
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The helper starts with no signal blocked, whatever this thread blocks.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  char* argv[] = {const_cast<char*>(m_toolPath.c_str()), nullptr};
  pid_t pid = 0;
  const int nSpawnError = posix_spawn(&pid, m_toolPath.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  CloseFd(input[0]);
  CloseFd(output[1]);
  if (nSpawnError != 0) {
    CloseFd(input[1]);
    CloseFd(output[0]);
    m_outgoing.clear();
    FailAll(SystemError("cannot start " + m_toolPath, nSpawnError));
    return;
  }
  SetNonBlocking(input[1]);
  SetNonBlocking(output[0]);
  m_pid = pid;
  m_toHelper = input[1];
  m_fromHelper = output[0];
  m_replies = CFetchMessageReader(kMaxReplyWireBytes);
  m_idleSince = Clock::now();
  ++m_nRuns;
}

void CFetchSession::StopHelper(bool bKill) {
  m_outgoing.clear();
  if (m_pid == 0) return;
  // Its input closed, the helper ends at once; one that does not is killed.
  CloseFd(m_toHelper);
  if (bKill) kill(m_pid, SIGKILL);
  const auto deadline = Clock::now() + std::chrono::seconds(1);
  for (;;) {
    const pid_t nDone = waitpid(m_pid, nullptr, WNOHANG);
    if (nDone == m_pid || (nDone < 0 && errno != EINTR)) break;
    if (Clock::now() >= deadline) {
      kill(m_pid, SIGKILL);
      while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    usleep(2000);
  }
  CloseFd(m_fromHelper);
  m_pid = 0;
}

void CFetchSession::FailAll(const std::string& why) {
  while (!m_waiting.empty()) Answer(m_waiting.begin()->first, why);
}

void CFetchSession::WriteOutgoing() {
  const ssize_t nWritten = write(m_toHelper, m_outgoing.data(), m_outgoing.size());
  if (nWritten > 0) {
    m_outgoing.erase(0, static_cast<std::size_t>(nWritten));
  } else if (nWritten < 0 && errno != EAGAIN && errno != EINTR) {
    StopHelper(true);
    FailAll(kNoReply);
  }
}

void CFetchSession::ReadReplies() {
  char buffer[16384];
  const ssize_t nRead = read(m_fromHelper, buffer, sizeof buffer);
  if (nRead < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (nRead <= 0) {
    // Output closed: the helper has ended (or is ending) and answers nothing more.
    StopHelper(false);
    FailAll(kNoReply);
    return;
  }
  m_replies.Feed(buffer, static_cast<std::size_t>(nRead));
  unsigned long nId = 0;
  std::string payload;
  for (;;) {
    const auto next = m_replies.Take(nId, payload);
    if (next == CFetchMessageReader::Next::kNeedMore) return;
    if (next == CFetchMessageReader::Next::kDamaged) {
      StopHelper(true);
      FailAll("the fetch helper answered nonsense");
      return;
    }
    if (m_waiting.count(nId) == 0) continue;  // cancelled meanwhile
    auto reply = DecodeFetchReply(payload);
    if (reply) {
      Answer(nId, std::move(*reply));
    } else {
      Answer(nId, std::string("the fetch helper's reply is damaged"));
    }
  }
}
