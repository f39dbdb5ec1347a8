#include "game/platform_lookups.h"

#include <atomic>
#include <mutex>

#include "os/gui_thread.h"
#include "platform/platform_requests.h"

struct CPlatformLookups::Shared {
  std::mutex mutex;
  bool userArrived = false;
  bool serverArrived = false;
  std::optional<std::string> userName;
  std::optional<std::string> serverName;
  std::atomic<bool> cancel{false};
  CPlatformLookups* owner = nullptr;  // GUI thread only; none once the owner is going
};

CPlatformLookups::~CPlatformLookups() {
  if (m_shared) {
    m_shared->owner = nullptr;
    m_shared->cancel = true;
  }
  for (std::thread& t : m_threads) t.join();
}

void CPlatformLookups::Start(const PlatformFields& fields, const std::string& serverNumber, Deliver onUserName,
                             Deliver onServerName) {
  if (m_bStarted) return;
  m_bStarted = true;
  m_onUserName = std::move(onUserName);
  m_onServerName = std::move(onServerName);
  m_shared = std::make_shared<Shared>();
  m_shared->owner = this;
  const std::shared_ptr<Shared> shared = m_shared;
  // Tells the GUI thread that an answer is there; nothing once the owner is gone.
  auto arrived = [shared] {
    os::PostToGuiThread([shared] {
      if (shared->owner) shared->owner->DeliverArrived();
    });
  };

  m_threads.emplace_back([shared, fields, arrived] {
    CRequestLimits limits;
    limits.m_pCancel = &shared->cancel;
    char szUserName[kUserNameSize] = {};
    const bool ok = RequestUserName(fields, szUserName, nullptr, limits);
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->userArrived = true;
      if (ok) shared->userName = std::string(szUserName);
    }
    arrived();
  });
  m_threads.emplace_back([shared, fields, serverNumber, arrived] {
    CRequestLimits limits;
    limits.m_pCancel = &shared->cancel;
    char szServerName[kServerNameSize] = {};
    const bool ok = RequestServerName(fields, serverNumber, szServerName, nullptr, limits);
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->serverArrived = true;
      if (ok) shared->serverName = std::string(szServerName);
    }
    arrived();
  });
}

void CPlatformLookups::DeliverArrived() {
  std::optional<std::string> userName;
  std::optional<std::string> serverName;
  bool deliverUser = false;
  bool deliverServer = false;
  {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    deliverUser = !m_bUserDelivered && m_shared->userArrived;
    if (deliverUser) userName = m_shared->userName;
    // The server name waits for the account name, so the window sees them in order.
    deliverServer = !m_bServerDelivered && m_shared->serverArrived && (m_bUserDelivered || deliverUser);
    if (deliverServer) serverName = m_shared->serverName;
  }
  if (deliverUser) {
    m_bUserDelivered = true;
    if (m_onUserName) m_onUserName(userName);
  }
  if (deliverServer) {
    m_bServerDelivered = true;
    if (m_onServerName) m_onServerName(serverName);
  }
}
