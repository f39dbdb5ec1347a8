#include "game/platform_lookups.h"

#include "platform/platform_requests.h"

void CPlatformLookups::Start(const PlatformFields& fields, const std::string& serverNumber, Deliver onUserName,
                             Deliver onServerName) {
  if (m_bStarted) return;
  m_bStarted = true;
  m_onUserName = std::move(onUserName);
  m_onServerName = std::move(onServerName);
  StartPlatformRequest(
      m_userName, UserNameRequest(fields),
      [this](const std::optional<std::string>& value) {
        m_bUserDelivered = true;
        if (m_onUserName) m_onUserName(value);
        if (m_heldServerName) DeliverServerName(*m_heldServerName);
      });
  StartPlatformRequest(
      m_serverName, ServerNameRequest(fields, serverNumber),
      [this](const std::optional<std::string>& value) {
        // The server name waits for the account name, so the window sees them in order.
        if (m_bUserDelivered)
          DeliverServerName(value);
        else
          m_heldServerName = value;
      });
}

void CPlatformLookups::DeliverServerName(std::optional<std::string> value) {
  m_heldServerName.reset();
  m_bServerDelivered = true;
  if (m_onServerName) m_onServerName(value);
}
