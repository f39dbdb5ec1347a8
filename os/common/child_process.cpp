// Both layers: a child on a socket pair (its input, written with MSG_NOSIGNAL so that a
// child that has gone cannot end the client with SIGPIPE) and a pipe (its output), both
// non-blocking on our side and watched on the GUI main loop.
#include "os/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "descriptor_watch.h"

extern char** environ;

namespace os {
namespace {

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

void Unwatch(unsigned& id) {
  if (id != 0) detail::UnwatchDescriptor(id);
  id = 0;
}

}  // namespace

ChildProcess::~ChildProcess() { Stop(); }

bool ChildProcess::Start(const std::string& path, OnOutput onOutput, OnEnd onEnd, std::string& why) {
  Stop();
  int input[2] = {-1, -1};
  int output[2] = {-1, -1};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 || pipe2(output, O_CLOEXEC) != 0) {
    why = std::string("pipe: ") + std::strerror(errno);
    for (int fd : {input[0], input[1], output[0], output[1]}) CloseFd(fd);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  std::string name = path;
  char* argv[] = {name.data(), nullptr};
  pid_t pid = 0;
  const int nError = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  CloseFd(input[1]);
  CloseFd(output[1]);
  if (nError != 0) {
    why = "cannot start " + path + ": " + std::strerror(nError);
    CloseFd(input[0]);
    CloseFd(output[0]);
    return false;
  }
  fcntl(input[0], F_SETFL, fcntl(input[0], F_GETFL) | O_NONBLOCK);
  fcntl(output[0], F_SETFL, fcntl(output[0], F_GETFL) | O_NONBLOCK);
  m_pid = pid;
  m_input = input[0];
  m_output = output[0];
  m_onOutput = std::move(onOutput);
  m_onEnd = std::move(onEnd);
  m_readWatch = detail::WatchDescriptor(m_output, detail::Readiness::Readable, [this] { OnReadable(); });
  return true;
}

void ChildProcess::Write(std::string_view bytes) {
  if (m_pid == 0) return;
  m_outgoing.append(bytes);
  if (m_writeWatch == 0) {
    m_writeWatch = detail::WatchDescriptor(m_input, detail::Readiness::Writable, [this] { OnWritable(); });
  }
}

void ChildProcess::OnWritable() {
  const ssize_t nSent = send(m_input, m_outgoing.data(), m_outgoing.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  if (nSent < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (nSent < 0) return End();  // it no longer reads its input
  m_outgoing.erase(0, static_cast<std::size_t>(nSent));
  if (m_outgoing.empty()) Unwatch(m_writeWatch);
}

void ChildProcess::OnReadable() {
  char buffer[16384];
  const ssize_t nRead = read(m_output, buffer, sizeof buffer);
  if (nRead < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (nRead <= 0) return End();
  // A copy: the handler may stop or restart this object.
  const OnOutput onOutput = m_onOutput;
  if (onOutput) onOutput(std::string_view(buffer, static_cast<std::size_t>(nRead)));
}

// Nothing more is read or written; the handler may stop or restart this object.
void ChildProcess::End() {
  Unwatch(m_readWatch);
  Unwatch(m_writeWatch);
  m_outgoing.clear();
  const OnEnd onEnd = std::move(m_onEnd);
  m_onOutput = nullptr;
  if (onEnd) onEnd();
}

void ChildProcess::Stop() {
  Unwatch(m_readWatch);
  Unwatch(m_writeWatch);
  m_outgoing.clear();
  CloseFd(m_input);
  CloseFd(m_output);
  m_onOutput = nullptr;
  m_onEnd = nullptr;
  if (m_pid == 0) return;
  kill(m_pid, SIGKILL);
  while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  m_pid = 0;
}

}  // namespace os
