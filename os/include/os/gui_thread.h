// Handing work to the GUI thread from any thread: the task runs later on the GUI thread,
// from the main loop (the offscreen layer runs queued tasks in ProcessPendingEvents).
#pragma once

#include <functional>

namespace os {

void PostToGuiThread(std::function<void()> task);

}  // namespace os
