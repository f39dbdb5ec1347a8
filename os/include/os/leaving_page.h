// A page let go by its closing browser (BrowserControl::LetPageLeave). While this object
// lives the page runs its pagehide and unload handlers and what they send goes out; a
// page leaving is never asked to stay (a beforeunload question is answered "leave"). The
// client decides how long it waits for that.
#pragma once

#include <functional>

namespace os {

enum class LeavingChange {
  Unloaded,          // the handlers have run, or the page's web process ended
  RequestStarted,    // a request of its leaving (sendBeacon, a keepalive fetch)
  RequestAnswered,   // answered, or failed
  RequestCancelled,  // given up by the page with its document: the engine's network
                     // process may still send it, where the client cannot see it end
};

class LeavingPage {
 public:
  virtual ~LeavingPage() = default;  // the page goes as it is, whatever it was doing
  virtual bool HasUnloaded() const = 0;
  // Requests of its leaving neither answered nor cancelled yet.
  virtual int RequestsOnTheirWay() const = 0;
  // Called from the main loop on every change; replaces the watcher before it.
  virtual void Watch(std::function<void(LeavingChange)> watcher) = 0;
};

}  // namespace os
