// GTK layer: tasks handed to the GUI thread run from the default main context. A task
// whose source goes before it runs (the main context torn down) is freed all the same.
#include <glib.h>

#include "os/gui_thread.h"
#include "report_exception.h"

namespace os {
namespace {

using Task = std::function<void()>;

gboolean RunTask(gpointer data) {
  gtk::CallReportingExceptions("a task handed to the GUI thread", [data] { (*static_cast<Task*>(data))(); });
  return G_SOURCE_REMOVE;
}

void FreeTask(gpointer data) { delete static_cast<Task*>(data); }

}  // namespace

void PostToGuiThread(std::function<void()> task) {
  g_idle_add_full(G_PRIORITY_DEFAULT, RunTask, new Task(std::move(task)), FreeTask);
}

}  // namespace os
