// One platform request run on a worker thread, so that the GUI thread never waits on the
// network; its answer (none when it failed) is handed to the GUI thread. Destroying the
// object cancels a request still running (it ends within about a second), waits for its
// thread, and nothing is delivered after.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/http_get_text.h"

class CBackgroundRequest {
 public:
  // Runs on the worker thread; the limits carry the cancel flag.
  using Work = std::function<std::optional<std::string>(const CRequestLimits& limits)>;
  // Runs on the GUI thread with the answer.
  using Deliver = std::function<void(const std::optional<std::string>& value)>;

  CBackgroundRequest() = default;
  ~CBackgroundRequest();
  CBackgroundRequest(const CBackgroundRequest&) = delete;
  CBackgroundRequest& operator=(const CBackgroundRequest&) = delete;

  // Starts the request once; later calls do nothing.
  void Start(Work work, Deliver deliver);
  // Started and not delivered yet.
  bool IsPending() const { return m_bStarted && !m_bDelivered; }
  // Ends a request still running (within about a second) without waiting for its thread;
  // nothing is delivered after. The destructor waits.
  void Cancel();

 private:
  struct Shared;
  std::shared_ptr<Shared> m_shared;
  std::thread m_thread;
  Deliver m_deliver;
  bool m_bStarted = false;
  bool m_bDelivered = false;
};
