// A program started by a test, with its standard output read line by line against
// deadlines. The process is ended (SIGTERM, then SIGKILL) when the object goes, so a
// test can never leave it behind or wait on it for ever.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv[0] (looked up in PATH) with the given arguments, its standard output
  // piped to this object, standard error shared with the test. False if it cannot start.
  bool Start(const std::vector<std::string>& argv);
  bool IsRunning() const { return m_pid > 0; }

  // The next whole line of output (without its newline), or none when the deadline
  // passes or the output ends first.
  std::optional<std::string> ReadLine(milliseconds timeout);
  // Reads lines until one equals text; false at the deadline or the end of the output.
  bool WaitForLine(const std::string& text, milliseconds timeout);
  // Everything the program writes until it closes its output or the deadline passes.
  std::string ReadAll(milliseconds timeout, bool* complete = nullptr);

  // Ends the program: SIGTERM, then SIGKILL if it has not ended within grace. The exit
  // status as waitpid reports it, or -1.
  int Stop(milliseconds grace = milliseconds(3000));
  // Waits for the program to end by itself; its status (-1 when it was reaped elsewhere
  // and its status is unknown), or none at the deadline.
  std::optional<int> Wait(milliseconds timeout);

 private:
  // Reads what is available into m_buffer, waiting at most until the deadline; false
  // once the output has ended.
  bool Fill(Clock::time_point deadline);

  pid_t m_pid = -1;
  int m_out = -1;
  bool m_eof = false;
  std::string m_buffer;
};

// Runs a program to its end with a deadline: its exit code (or none when it could not
// start, was killed at the deadline or died of a signal) and its standard output.
struct CommandResult {
  std::optional<int> exitCode;
  std::string output;
  bool Ok() const { return exitCode && *exitCode == 0; }
};
CommandResult RunCommand(const std::vector<std::string>& argv, milliseconds timeout);

}  // namespace e2e
