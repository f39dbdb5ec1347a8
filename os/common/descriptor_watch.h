// Watching a descriptor on the GUI main loop, one per implementation: GLib's unix fd
// sources in the GTK layer, a poll whenever pending events are processed offscreen.
// Internal to the windowing layer.
#pragma once

#include <functional>

namespace os::detail {

enum class Readiness { Readable, Writable };

// Calls ready on the GUI thread while fd is ready (a hang-up or an error counts as
// ready), until UnwatchDescriptor. Returns the watch's id, never 0.
unsigned WatchDescriptor(int fd, Readiness readiness, std::function<void()> ready);
void UnwatchDescriptor(unsigned id);

}  // namespace os::detail
