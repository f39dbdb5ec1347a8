// GTK layer: descriptors watched by GLib unix fd sources on the default main context.
#include <glib-unix.h>

#include "../common/descriptor_watch.h"
#include "report_exception.h"

namespace os::detail {
namespace {

using Ready = std::function<void()>;

gboolean OnReady(gint, GIOCondition, gpointer data) {
  // GLib keeps the data alive while this runs, even if it removes its own watch.
  gtk::CallReportingExceptions("a descriptor watch", [data] { (*static_cast<Ready*>(data))(); });
  return G_SOURCE_CONTINUE;
}

void FreeReady(gpointer data) { delete static_cast<Ready*>(data); }

}  // namespace

unsigned WatchDescriptor(int fd, Readiness readiness, std::function<void()> ready) {
  const auto condition = static_cast<GIOCondition>(
      (readiness == Readiness::Readable ? G_IO_IN : G_IO_OUT) | G_IO_HUP | G_IO_ERR);
  return g_unix_fd_add_full(G_PRIORITY_DEFAULT, fd, condition, OnReady, new Ready(std::move(ready)), FreeReady);
}

void UnwatchDescriptor(unsigned id) { g_source_remove(id); }

}  // namespace os::detail
