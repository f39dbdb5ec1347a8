// Offscreen layer: timers on a simulated clock that only moves when a test advances it.
#include <map>
#include <memory>

#include "desktop.h"
#include "os/timer.h"

namespace os {
namespace {

struct Scheduled {
  unsigned periodMs = 0;
  unsigned long long due = 0;
  std::shared_ptr<std::function<void()>> tick;
};

struct Clock {
  unsigned long long now = 0;
  unsigned nextId = 1;
  std::map<unsigned, Scheduled> timers;
};

Clock& TheClock() {
  static Clock clock;
  return clock;
}

}  // namespace

Timer::Timer() = default;

Timer::~Timer() { Stop(); }

void Timer::Start(unsigned periodMs, std::function<void()> tick) {
  Stop();
  Clock& clock = TheClock();
  m_id = clock.nextId++;
  const unsigned period = periodMs == 0 ? 1 : periodMs;
  clock.timers[m_id] = {period, clock.now + period, std::make_shared<std::function<void()>>(std::move(tick))};
}

void Timer::Stop() {
  if (m_id == 0) return;
  TheClock().timers.erase(m_id);
  m_id = 0;
}

namespace offscreen {

void AdvanceTime(unsigned ms) {
  Clock& clock = TheClock();
  const unsigned long long end = clock.now + ms;
  for (;;) {
    // The earliest due tick up to the end; ties in the order the timers were started.
    auto next = clock.timers.end();
    for (auto it = clock.timers.begin(); it != clock.timers.end(); ++it)
      if (it->second.due <= end && (next == clock.timers.end() || it->second.due < next->second.due)) next = it;
    if (next == clock.timers.end()) break;
    clock.now = next->second.due;
    next->second.due += next->second.periodMs;
    const std::shared_ptr<std::function<void()>> tick = next->second.tick;  // the tick may stop it
    (*tick)();
  }
  clock.now = end;
}

int RunningTimers() { return static_cast<int>(TheClock().timers.size()); }

}  // namespace offscreen
}  // namespace os
