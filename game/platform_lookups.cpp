/*
 * Runs two HTTP requests side by side and puts their replies in order: a server name that comes
 * first waits in m_heldServerName until the user-name reply has been handed on.
 */
#include "game/platform_lookups.h"

#include "platform/platform_requests.h"

void CPlatformLookups::Start(const PlatformFields& fields, const std::string& serverNumber, Deliver onUserName,
                             Deliver onServerName) {
  if (m_bStarted) return;
  m_bStarted = true;
  m_onUserName = std::move(onUserName);
  m_onServerName = std::move(onServerName);
  // The held value's outer optional says a reply came, the inner one whether it has a value, so a
  // held failure is delivered too.
  m_userName.Start(UserNameRequest(fields), [this](const CFetchReply& reply) {
    m_bUserDelivered = true;
    if (m_onUserName) m_onUserName(FieldOf(reply));
    if (m_heldServerName) DeliverServerName(*m_heldServerName);
  });
  m_serverName.Start(ServerNameRequest(fields, serverNumber), [this](const CFetchReply& reply) {
    // The server name waits for the account name, so the window sees them in order.
    if (m_bUserDelivered)
      DeliverServerName(FieldOf(reply));
    else
      m_heldServerName = FieldOf(reply);
  });
}

void CPlatformLookups::DeliverServerName(std::optional<std::string> value) {
  // `value` is a separate object, so this reset cannot empty it.
  m_heldServerName.reset();
  m_bServerDelivered = true;
  if (m_onServerName) m_onServerName(value);
}
