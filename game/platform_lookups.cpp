#include "game/platform_lookups.h"

#include "platform/platform_requests.h"

CPlatformLookups::~CPlatformLookups() {
  m_userName.Cancel();
  m_serverName.Cancel();
}

void CPlatformLookups::Start(const PlatformFields& fields, const std::string& serverNumber, Deliver onUserName,
                             Deliver onServerName) {
  if (m_bStarted) return;
  m_bStarted = true;
  m_onUserName = std::move(onUserName);
  m_onServerName = std::move(onServerName);
  m_userName.Start(
      [fields](const CRequestLimits& limits) -> std::optional<std::string> {
        char szUserName[kUserNameSize] = {};
        if (!RequestUserName(fields, szUserName, nullptr, limits)) return std::nullopt;
        return std::string(szUserName);
      },
      [this](const std::optional<std::string>& value) {
        m_bUserDelivered = true;
        if (m_onUserName) m_onUserName(value);
        if (m_heldServerName) DeliverServerName(*m_heldServerName);
      });
  m_serverName.Start(
      [fields, serverNumber](const CRequestLimits& limits) -> std::optional<std::string> {
        char szServerName[kServerNameSize] = {};
        if (!RequestServerName(fields, serverNumber, szServerName, nullptr, limits)) return std::nullopt;
        return std::string(szServerName);
      },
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
