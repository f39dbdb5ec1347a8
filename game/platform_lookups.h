// The game window's two questions to the web platform, the account name and the server
// name, asked on worker threads so that the GUI thread never waits on the network. Each
// answer comes back to the GUI thread; the account name is delivered first, the server
// name after it, whichever arrives first. A failed request delivers no value.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform_fields.h"

class CPlatformLookups {
 public:
  using Deliver = std::function<void(const std::optional<std::string>& value)>;

  CPlatformLookups() = default;
  // Ends the requests still running (within about a second) and waits for them; nothing
  // is delivered after.
  ~CPlatformLookups();
  CPlatformLookups(const CPlatformLookups&) = delete;
  CPlatformLookups& operator=(const CPlatformLookups&) = delete;

  // Sends the signed user-name request and the server-name request for serverNumber.
  void Start(const PlatformFields& fields, const std::string& serverNumber, Deliver onUserName,
             Deliver onServerName);
  // Until both answers (or failures) have been delivered.
  bool IsPending() const { return m_bStarted && !(m_bUserDelivered && m_bServerDelivered); }

 private:
  struct Shared;
  // Delivers what has arrived, in order (GUI thread).
  void DeliverArrived();

  std::shared_ptr<Shared> m_shared;
  std::vector<std::thread> m_threads;
  Deliver m_onUserName;
  Deliver m_onServerName;
  bool m_bStarted = false;
  bool m_bUserDelivered = false;
  bool m_bServerDelivered = false;
};
