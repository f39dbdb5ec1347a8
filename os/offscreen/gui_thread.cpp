// Offscreen layer: tasks handed to the GUI thread wait in a queue until the test (or
// ProcessPendingEvents) runs them.
#include <deque>
#include <mutex>

#include "desktop.h"
#include "os/gui_thread.h"

namespace os {
namespace {

std::mutex& QueueMutex() {
  static std::mutex mutex;
  return mutex;
}

std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}

}  // namespace

void PostToGuiThread(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(QueueMutex());
  Queue().push_back(std::move(task));
}

namespace offscreen {

void RunPostedTasks() {
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard<std::mutex> lock(QueueMutex());
      if (Queue().empty()) return;
      task = std::move(Queue().front());
      Queue().pop_front();
    }
    task();
  }
}

}  // namespace offscreen
}  // namespace os
