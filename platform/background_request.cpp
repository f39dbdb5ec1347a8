/*
 * Runs one work function on its own thread and posts the value to the GUI thread, which delivers
 * it if the owner is still set. The posted task holds the shared state rather than the object, so
 * it can run after the object has gone.
 */
#include "platform/background_request.h"

#include <atomic>

#include "os/gui_thread.h"

struct CBackgroundRequest::Shared {
  std::atomic<bool> cancel{false};
  CBackgroundRequest* owner = nullptr;  // GUI thread only; none once the owner is going
};

CBackgroundRequest::~CBackgroundRequest() {
  // Cancel before the join: the flag lets running work end early, and a task already posted finds
  // no owner.
  Cancel();
  if (m_thread.joinable()) m_thread.join();
}

void CBackgroundRequest::Cancel() {
  if (!m_shared) return;
  m_shared->owner = nullptr;
  m_shared->cancel = true;
}

void CBackgroundRequest::Start(Work work, Deliver deliver) {
  if (m_bStarted) return;
  m_bStarted = true;
  m_deliver = std::move(deliver);
  m_shared = std::make_shared<Shared>();
  m_shared->owner = this;
  const std::shared_ptr<Shared> shared = m_shared;
  m_thread = std::thread([shared, work = std::move(work)] {
    CRequestLimits limits;
    limits.m_pCancel = &shared->cancel;
    std::optional<std::string> value = work ? work(limits) : std::nullopt;
    os::PostToGuiThread([shared, value = std::move(value)] {
      CBackgroundRequest* owner = shared->owner;
      if (!owner || owner->m_bDelivered) return;
      owner->m_bDelivered = true;
      if (owner->m_deliver) owner->m_deliver(value);
    });
  });
}
