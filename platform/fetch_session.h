// The fetch helper's runs, shared by every request: one run of gameclient-fetch answers
// all the requests made while it runs and ends once no request has waited for it for a
// short while. A start's platform requests, made within a few milliseconds of one
// another, so load libcurl and its libraries once, not once each. One thread of the
// session starts the helper, writes the requests to its standard input, reads the
// replies from its standard output, stops and reaps it, and hands each reply to the GUI
// thread; nothing else waits on the network.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

#include "platform/fetch_wire.h"

class CFetchSession {
 public:
  using Result = std::variant<CFetchReply, std::string>;
  // Runs on the GUI thread with the reply, or why there is none.
  using Deliver = std::function<void(Result result)>;

  explicit CFetchSession(std::string toolPath, std::chrono::milliseconds linger = std::chrono::seconds(1));
  // Stops the helper; requests still waiting fail.
  ~CFetchSession();
  CFetchSession(const CFetchSession&) = delete;
  CFetchSession& operator=(const CFetchSession&) = delete;

  // Sends the request and returns its number. Its reply, or why there is none, reaches
  // deliver once, on the GUI thread, never from within this call: at most nWaitMs
  // later. A helper that does not answer in time, ends, or answers nonsense is
  // stopped, and every request waiting on it fails; the next request starts a new run.
  // A request with no address fails with an empty reason.
  unsigned long Start(const CFetchRequest& request, long nWaitMs, Deliver deliver);
  // On the GUI thread: the request's deliver never runs after this. The helper may still
  // be at it; its reply is dropped, and it ends once idle.
  void Cancel(unsigned long nId);

  // How many runs of the helper have started, and the running one's process (0: none).
  int HelperRuns() const;
  pid_t HelperPid() const;

 private:
  using Clock = std::chrono::steady_clock;
  // The delivers of requests not yet delivered or cancelled; shared with the tasks
  // handed to the GUI thread, which may run after the session has gone.
  struct CDelivers {
    std::mutex mutex;
    std::map<unsigned long, Deliver> byId;
  };

  void Run();
  void StartHelper();
  void StopHelper(bool bKill);
  void Answer(unsigned long nId, Result result);
  void FailAll(const std::string& why);
  void WakeSession();
  void WriteOutgoing();
  void ReadReplies();

  const std::string m_toolPath;
  const std::chrono::milliseconds m_linger;
  const std::shared_ptr<CDelivers> m_delivers = std::make_shared<CDelivers>();
  // Guards what follows: the requests sent and not answered, by deadline.
  mutable std::mutex m_mutex;
  std::map<unsigned long, Clock::time_point> m_waiting;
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
