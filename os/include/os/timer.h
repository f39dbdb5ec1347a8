// A periodic timer whose ticks run on the GUI thread: a GLib timeout in the real layer;
// in the offscreen layer ticks fire when a test advances the simulated clock
// (os::offscreen::AdvanceTime). A tick may stop or restart its own timer.
#pragma once

#include <functional>
#include <memory>

namespace os {

class Timer {
 public:
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Starts ticking every periodMs milliseconds; a running timer starts over.
  void Start(unsigned periodMs, std::function<void()> tick);
  void Stop();
  bool IsRunning() const { return m_id != 0; }

 private:
  unsigned m_id = 0;  // the implementation's id of the running timer; 0 when stopped
};

}  // namespace os
