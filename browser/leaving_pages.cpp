/*
 * Keeps the pages of closed browsers until HasLeft holds for them. Page callbacks and the send
 * timer both end in OnChange, which posts one sweep to the main loop. Finish waits in a nested
 * loop that OnChange quits early, or a timer at the bound.
 */
#include "browser/leaving_pages.h"

#include "os/application.h"
#include "os/gui_thread.h"

LeavingPages::LeavingPages() : m_self(std::make_shared<LeavingPages*>(this)) {}

LeavingPages::~LeavingPages() { *m_self = nullptr; }

void LeavingPages::Take(std::unique_ptr<os::LeavingPage> page) {
  if (!page) return;
  Entry& entry = m_pages.emplace_back();
  entry.page = std::move(page);
  // The callback keeps a reference to the entry, which stays good because a std::list never moves
  // its elements.
  entry.page->Watch([this, &entry](os::LeavingChange change) { OnChange(entry, change); });
  if (HasLeft(entry)) ReleaseLaterWhatHasLeft();
}

bool LeavingPages::HasLeft(const Entry& entry) {
  return entry.page->HasUnloaded() && entry.page->RequestsOnTheirWay() == 0 && !entry.sending.IsRunning();
}

bool LeavingPages::HaveLeft() const {
  for (const Entry& entry : m_pages) {
    if (!HasLeft(entry)) return false;
  }
  return true;
}

void LeavingPages::OnChange(Entry& entry, os::LeavingChange change) {
  if (change == os::LeavingChange::RequestCancelled) {
    // Started before the check below, so a page whose last request was cancelled still counts as
    // waiting.
    entry.sending.Start(kSendMs, [this, &entry] {
      entry.sending.Stop();
      OnChange(entry, os::LeavingChange::RequestAnswered);
    });
  }
  if (!HasLeft(entry)) return;
  if (m_finishing && HaveLeft()) m_finishing->Quit();
  ReleaseLaterWhatHasLeft();
}

// From the main loop, outside the page's and the timers' own calls.
void LeavingPages::ReleaseLaterWhatHasLeft() {
  if (m_releasePosted) return;
  m_releasePosted = true;
  os::PostToGuiThread([self = m_self] {
    LeavingPages* pages = *self;
    if (!pages) return;
    pages->m_releasePosted = false;
    pages->m_pages.remove_if(HasLeft);
  });
}

void LeavingPages::Finish() {
  if (!HaveLeft()) {
    os::NestedLoop loop;
    os::Timer bound;
    bound.Start(kBoundMs, [&loop] { loop.Quit(); });
    // Set only while the loop on this stack runs, so OnChange cannot reach a dead one.
    m_finishing = &loop;
    loop.Run();
    m_finishing = nullptr;
  }
  m_pages.clear();
}
