// GTK layer: a StatusNotifierItem on the session bus (the notification-area protocol of
// KDE, GNOME's tray extension, XFCE and most panels). Internal to the layer.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>

#include "os/picture.h"
#include "os/tray_icon.h"

namespace os::gtk {

class StatusNotifierItem {
 public:
  ~StatusNotifierItem();
  // Exports the item under a name of its own and asks the watcher to show it, without
  // waiting: onResult(true) once the watcher took it; onResult(false) when a step fails,
  // no watcher runs or it does not answer within a bound (nothing is left behind then).
  // onResult runs on the GUI thread, never after the item is destroyed, and may destroy it.
  void Start(const Picture& icon, const std::string& tip, std::function<void(TrayEvent)> onEvent,
             std::function<void(bool)> onResult);

  // D-Bus handlers.
  void OnMethod(const char* method, GDBusMethodInvocation* invocation);
  GVariant* Property(const char* name) const;

 private:
  static void OnBus(GObject*, GAsyncResult* result, gpointer self);
  static void OnNameRequested(GObject* bus, GAsyncResult* result, gpointer self);
  static void OnRegistered(GObject* bus, GAsyncResult* result, gpointer self);
  void Finish(bool registered);
  void Stop();

  GDBusConnection* m_bus = nullptr;
  std::string m_name;
  unsigned m_objectId = 0;
  GVariant* m_pixmaps = nullptr;  // a(iiay), owned
  std::string m_tip;
  std::function<void(TrayEvent)> m_onEvent;
  std::function<void(bool)> m_onResult;
  GCancellable* m_cancellable = nullptr;  // the steps under way
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace os::gtk
