// GTK layer: terminate requests. The signals are taken by GLib and handled on the GUI
// thread, where it is safe to close windows. An open message box would hold every
// window's loop below its own until answered: it is answered Cancel first.
#include <glib-unix.h>

#include <csignal>

#include "message_box.h"
#include "os/application.h"

namespace os {
namespace {

std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}

gboolean OnSignal(gpointer) {
  gtk::CancelOpenMessageBoxes();
  if (Handler()) Handler()();
  return G_SOURCE_CONTINUE;
}

}  // namespace

void OnTerminateRequest(std::function<void()> handler) {
  static bool installed = false;
  Handler() = std::move(handler);
  if (installed) return;
  installed = true;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(sig, OnSignal, nullptr);
}

}  // namespace os
