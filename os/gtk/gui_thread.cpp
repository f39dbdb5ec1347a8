// GTK layer: tasks handed to the GUI thread run from the default main context.
#include <glib.h>

#include "os/gui_thread.h"

namespace os {
namespace {

gboolean RunTask(gpointer data) {
  auto* task = static_cast<std::function<void()>*>(data);
  try {
    (*task)();
  } catch (...) {
    // Nothing may cross into the main loop.
  }
  delete task;
  return G_SOURCE_REMOVE;
}

}  // namespace

void PostToGuiThread(std::function<void()> task) {
  g_idle_add_full(G_PRIORITY_DEFAULT, RunTask, new std::function<void()>(std::move(task)), nullptr);
}

}  // namespace os
