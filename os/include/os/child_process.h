// A helper program run as a child, its standard input and output driven from the GUI
// main loop: what it writes reaches onOutput on the GUI thread as it arrives, and what
// is written to it goes out as its input takes it, so the GUI thread never waits on it.
// The real layer watches the descriptors on GLib's main loop; the offscreen one looks at
// them whenever pending events are processed.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace os {

class ChildProcess {
 public:
  using OnOutput = std::function<void(std::string_view bytes)>;
  // Its output has ended (it ended, or closed it) or its input refused bytes; nothing
  // more comes from it.
  using OnEnd = std::function<void()>;

  ChildProcess() = default;
  // Stops it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the program at path with no argument, this process's environment and no
  // signal blocked. False, with why, when it cannot start.
  bool Start(const std::string& path, OnOutput onOutput, OnEnd onEnd, std::string& why);
  // Queues bytes for its input. A child that has gone is reported through onEnd, never
  // by a signal.
  void Write(std::string_view bytes);
  // Kills and reaps it: a caller stops a child that owes it nothing more. No handler
  // runs after this.
  void Stop();

  bool IsRunning() const { return m_pid != 0; }
  pid_t Pid() const { return m_pid; }

 private:
  void OnReadable();
  void OnWritable();
  void End();

  pid_t m_pid = 0;
  int m_input = -1;   // our end of its standard input
  int m_output = -1;  // our end of its standard output
  unsigned m_readWatch = 0;
  unsigned m_writeWatch = 0;
  std::string m_outgoing;
  OnOutput m_onOutput;
  OnEnd m_onEnd;
};

}  // namespace os
