// GTK layer: terminate requests. The signals are taken by GLib and handled on the GUI
// thread, where it is safe to close windows. An open message box would hold every
// window's loop below its own until answered: it is answered Cancel first.
#include <glib-unix.h>

#include <csignal>

#include "layer_state.h"
#include "message_box.h"
#include "os/application.h"

namespace os {
namespace {

// The sources go with the layer's state, so a signal is handled only while it runs.
gboolean OnSignal(gpointer) {
  gtk::CancelOpenMessageBoxes();
  if (const auto& handler = gtk::Layer().services.terminateHandler) handler();
  return G_SOURCE_CONTINUE;
}

}  // namespace

void OnTerminateRequest(std::function<void()> handler) {
  gtk::DesktopServicesState& services = gtk::Layer().services;
  services.terminateHandler = std::move(handler);
  if (!services.terminateSources.empty()) return;
  for (int sig : {SIGTERM, SIGINT, SIGHUP})
    services.terminateSources.push_back(g_unix_signal_add(sig, OnSignal, nullptr));
}

}  // namespace os
