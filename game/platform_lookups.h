// The game window's two questions to the web platform, the account name and the server
// name, asked side by side without the GUI thread waiting on the network. Each answer
// comes back to the GUI thread; the account name is delivered first, the server
// name after it, whichever arrives first. A failed request delivers no value.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/http_get.h"
#include "platform/platform_fields.h"

class CPlatformLookups {
 public:
  using Deliver = std::function<void(const std::optional<std::string>& value)>;

  CPlatformLookups() = default;
  // Drops the requests still running; nothing is delivered after.
  ~CPlatformLookups() = default;
  CPlatformLookups(const CPlatformLookups&) = delete;
  CPlatformLookups& operator=(const CPlatformLookups&) = delete;

  // Sends the signed user-name request and the server-name request for serverNumber.
  void Start(const PlatformFields& fields, const std::string& serverNumber, Deliver onUserName,
             Deliver onServerName);
  // Until both answers (or failures) have been delivered.
  bool IsPending() const { return m_bStarted && !(m_bUserDelivered && m_bServerDelivered); }

 private:
  void DeliverServerName(std::optional<std::string> value);

  Deliver m_onUserName;
  Deliver m_onServerName;
  // A server name that arrived before the account name, held until that is delivered.
  std::optional<std::optional<std::string>> m_heldServerName;
  bool m_bStarted = false;
  bool m_bUserDelivered = false;
  bool m_bServerDelivered = false;
  // Last, so that they are dropped before the callbacks they deliver to are destroyed.
  CHttpGet m_userName;
  CHttpGet m_serverName;
};
