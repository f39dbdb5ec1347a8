// GTK layer: timers as GLib timeouts on the default main context.
#include <glib.h>

#include <cstdio>
#include <exception>

#include "os/timer.h"

namespace os {
namespace {

gboolean Tick(gpointer data) {
  // GLib keeps the data alive while the tick runs, even if the tick stops the timer.
  auto* tick = static_cast<std::function<void()>*>(data);
  try {
    (*tick)();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gameclient: a timer tick failed: %s\n", e.what());
  }
  return G_SOURCE_CONTINUE;
}

void DeleteTick(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

Timer::Timer() = default;

Timer::~Timer() { Stop(); }

void Timer::Start(unsigned periodMs, std::function<void()> tick) {
  Stop();
  m_id = g_timeout_add_full(G_PRIORITY_DEFAULT, periodMs, Tick, new std::function<void()>(std::move(tick)),
                            DeleteTick);
}

void Timer::Stop() {
  if (m_id == 0) return;
  g_source_remove(m_id);
  m_id = 0;
}

}  // namespace os
