// The pages of closed browsers, leaving (os::LeavingPage). The rule: the run may end
// once every page has unloaded and each request its leaving made has been answered, or
// was cancelled by the page kSendMs ago or more (the engine's network process may still
// be sending it, unseen: a beacon's load is cancelled with its document); and it ends
// kBoundMs after the end of the run began, whatever is left.
#pragma once

#include <list>
#include <memory>

#include "os/application.h"
#include "os/leaving_page.h"
#include "os/timer.h"

class LeavingPages {
 public:
  static constexpr unsigned kBoundMs = 1000;
  static constexpr unsigned kSendMs = 1000;

  LeavingPages();
  ~LeavingPages();
  LeavingPages(const LeavingPages&) = delete;
  LeavingPages& operator=(const LeavingPages&) = delete;

  // Keeps a page until it has left; none is ignored.
  void Take(std::unique_ptr<os::LeavingPage> page);
  bool HaveLeft() const;
  std::size_t Count() const { return m_pages.size(); }
  // At the end of the run: runs the main loop until the pages have left or kBoundMs
  // have passed, then lets what is left go as it is.
  void Finish();

 private:
  struct Entry {
    std::unique_ptr<os::LeavingPage> page;
    os::Timer sending;  // running while a cancelled request may still be on its way
  };
  static bool HasLeft(const Entry& entry);
  void OnChange(Entry& entry, os::LeavingChange change);
  void ReleaseLaterWhatHasLeft();

  std::list<Entry> m_pages;
  bool m_releasePosted = false;
  std::shared_ptr<LeavingPages*> m_self;  // the posted release's way back, emptied when this goes
  os::NestedLoop* m_finishing = nullptr;
};
