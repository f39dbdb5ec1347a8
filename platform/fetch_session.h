// The fetch helper's runs, shared by every request: one run of gameclient-fetch answers
// all the requests made while it runs, each on a thread of its own, and ends once no
// request has waited for it for a short while. A start's platform requests, made within
// a few milliseconds of one another, so load libcurl and its libraries once, not once
// each. A thread of the session starts the helper, writes the requests to its standard
// input, reads the replies from its standard output, and stops and reaps it.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "platform/fetch_wire.h"

class CFetchSession {
 public:
  using Result = std::variant<CFetchReply, std::string>;

  explicit CFetchSession(std::string toolPath, std::chrono::milliseconds linger = std::chrono::seconds(1));
  // Stops the helper; no request may still be waiting.
  ~CFetchSession();
  CFetchSession(const CFetchSession&) = delete;
  CFetchSession& operator=(const CFetchSession&) = delete;

  // Blocks the calling thread until the reply, or why there is none: at most nWaitMs, and
  // within about a tenth of a second of a cancel flag becoming true. A helper that does
  // not answer in time, ends, or answers nonsense is stopped, and every request waiting
  // on it fails; the next request starts a new run.
  Result Fetch(const CFetchRequest& request, long nWaitMs, const std::atomic<bool>* pCancel);

  // How many runs of the helper have started, and the running one's process (0: none).
  int HelperRuns() const;
  pid_t HelperPid() const;

 private:
  using Clock = std::chrono::steady_clock;
  struct CWaiting {
    Clock::time_point deadline;
    std::optional<Result> result;
  };

  void Run();
  void StartHelper();
  void StopHelper(bool bKill);
  void FailAll(const std::string& why);
  void WakeSession();
  void WriteOutgoing();
  void ReadReplies();

  const std::string m_toolPath;
  const std::chrono::milliseconds m_linger;
  mutable std::mutex m_mutex;
  std::condition_variable m_answered;
  std::map<unsigned long, CWaiting> m_waiting;
  std::string m_outgoing;
  unsigned long m_nLastId = 0;
  bool m_bStopping = false;
  int m_nRuns = 0;
  pid_t m_pid = 0;
  int m_toHelper = -1;
  int m_fromHelper = -1;
  int m_wakeRead = -1;
  int m_wakeWrite = -1;
  Clock::time_point m_idleSince = Clock::now();
  CFetchMessageReader m_replies{0};
  std::thread m_thread;
};
