// Child processes for end-to-end tests: posix_spawn with a stdout pipe, poll with deadlines.
#include "e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

extern char** environ;

namespace e2e {

ChildProcess::~ChildProcess() { Stop(milliseconds(1000)); }

// Refused while an earlier child is still held, since its pid and pipe would be lost, and for an
// empty argv, which has no program to name.
bool ChildProcess::Start(const std::vector<std::string>& argv) {
  if (m_pid > 0 || argv.empty()) return false;
  int fds[2];
  // Close-on-exec keeps the child from inheriting either pipe end. The copy that dup2 puts on its
  // standard output does not carry the flag and stays open.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or read would never report the end of the output.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return false;
  }
  m_pid = pid;
  m_out = fds[0];
  m_eof = false;
  m_buffer.clear();
  return true;
}

// True means only that the output may go on, not that data came: a timeout, an interrupted poll
// and a read to be retried all give true. The callers therefore check the clock themselves.
bool ChildProcess::Fill(Clock::time_point deadline) {
  if (m_out < 0 || m_eof) return false;
  // The cast cuts to whole milliseconds, so with 0.7 ms left the count is 0 and poll is not
  // called.
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return true;
  pollfd pfd{m_out, POLLIN, 0};
  const int ready = poll(&pfd, 1, static_cast<int>(left));
  if (ready < 0 && errno != EINTR) return false;
  if (ready <= 0) return true;
  char chunk[4096];
  const ssize_t n = read(m_out, chunk, sizeof chunk);
  if (n > 0) {
    m_buffer.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  m_eof = true;
  return false;
}

// The buffer is searched before the clock is read, so a line already received is returned even
// with a zero timeout. A last line without a newline is not returned; it stays in m_buffer for
// ReadAll.
std::optional<std::string> ChildProcess::ReadLine(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const std::size_t newline = m_buffer.find('\n');
    if (newline != std::string::npos) {
      std::string line = m_buffer.substr(0, newline);
      m_buffer.erase(0, newline + 1);
      return line;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    if (!Fill(deadline)) return std::nullopt;
  }
}

// The whole line must equal text, and the lines read before it are dropped. Each ReadLine gets
// only the time still left.
bool ChildProcess::WaitForLine(const std::string& text, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    const auto line = ReadLine(left);
    if (!line) return false;
    if (*line == text) return true;
  }
}

std::string ChildProcess::ReadAll(milliseconds timeout, bool* complete) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline && Fill(deadline)) {
  }
  if (complete) *complete = m_eof;
  std::string all = std::move(m_buffer);
  m_buffer.clear();
  return all;
}

// Polls every 10 ms without reading the pipe, so a child blocked on a full pipe will not end here;
// read large output first, as RunCommand does.
std::optional<int> ChildProcess::Wait(milliseconds timeout) {
  if (m_pid <= 0) return std::nullopt;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid || (done < 0 && errno == ECHILD)) {
      const bool reapedHere = done == m_pid;
      // Forgetting the pid keeps Stop and the destructor from signalling a number the system may
      // have given to another process.
      m_pid = -1;
      if (m_out >= 0) close(m_out);
      m_out = -1;
      // Reaped elsewhere, its status is unknown: never report it as a clean exit.
      return reapedHere ? status : -1;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(10));
  }
}

int ChildProcess::Stop(milliseconds grace) {
  if (m_pid <= 0) return -1;
  kill(m_pid, SIGTERM);
  if (auto status = Wait(grace)) return *status;
  kill(m_pid, SIGKILL);
  auto status = Wait(milliseconds(5000));
  return status ? *status : -1;
}

CommandResult RunCommand(const std::vector<std::string>& argv, milliseconds timeout) {
  CommandResult result;
  ChildProcess process;
  if (!process.Start(argv)) return result;
  const auto deadline = Clock::now() + timeout;
  bool complete = false;
  result.output = process.ReadAll(timeout, &complete);
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
  // Output can end just before the process does, so Wait gets at least 100 ms: with 10 ms left it
  // still waits up to 100.
  const auto status = complete ? process.Wait(std::max(left, milliseconds(100))) : std::nullopt;
  if (status && WIFEXITED(*status)) result.exitCode = WEXITSTATUS(*status);
  return result;  // a process still running is stopped by ChildProcess's destructor
}

}  // namespace e2e
