// The fetch helper's runs, shared by every request, all on the GUI thread: one run of
// gameclient-fetch answers the requests made while it runs and ends once the main loop
// has come round with none waiting, so the requests a window makes together (the game
// window's names and the GM chat page's address, at its initialisation) load libcurl
// and its libraries once, not once each. The helper's input and output are driven from
// the GUI main loop (os::ChildProcess), and each reply is delivered from there as it is
// read.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "os/child_process.h"
#include "os/timer.h"
#include "platform/fetch_wire.h"

class CFetchSession {
 public:
  using Deliver = std::function<void(const CFetchReply& reply)>;

  explicit CFetchSession(std::string toolPath);
  // Stops the helper; requests still waiting are dropped.
  ~CFetchSession();
  CFetchSession(const CFetchSession&) = delete;
  CFetchSession& operator=(const CFetchSession&) = delete;

  // Sends the request and returns its number. Its reply reaches deliver once, on the
  // GUI thread, never from within this call. A helper that does not answer within the
  // request's bounds and a grace, ends, or answers nonsense is stopped, and every
  // request waiting on it fails; the next request starts a new run. A request with no
  // address gives kNoResult with no failure, and starts no helper.
  unsigned long Start(const CFetchRequest& request, Deliver deliver);
  // The request's deliver never runs after this, even when its reply is already read.
  void Cancel(unsigned long nId);

  // How many runs of the helper have started, and the running one's process (0: none).
  int HelperRuns() const { return m_nRuns; }
  pid_t HelperPid() const { return m_helper.Pid(); }

 private:
  struct CWaiting {
    Deliver deliver;
    std::size_t nFieldSize = 0;
    std::unique_ptr<os::Timer> deadline;  // set once the request is sent to the helper
  };

  void FailLater(unsigned long nId, std::string why);
  void Finish(unsigned long nId, CFetchReply reply);
  void OnOutput(std::string_view bytes);
  void StopHelper(const char* szWhy);
  void StopWhenIdle();

  const std::string m_toolPath;
  std::map<unsigned long, CWaiting> m_waiting;
  unsigned long m_nLastId = 0;
  int m_nRuns = 0;
  os::ChildProcess m_helper;
  CFetchMessageReader m_replies{0};
  // Tasks posted to the GUI thread hold it weakly: they may run after the session has gone.
  const std::shared_ptr<CFetchSession*> m_self = std::make_shared<CFetchSession*>(this);
};
