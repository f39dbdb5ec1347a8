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
  // Whether a watcher runs on the session bus (the host that shows items).
  static bool WatcherPresent();

  ~StatusNotifierItem();
  // Exports the item under a name of its own and registers it with the watcher; false
  // when any step fails (nothing is left behind then).
  bool Start(const Picture& icon, const std::string& tip, std::function<void(TrayEvent)> onEvent);

  // D-Bus handlers.
  void OnMethod(const char* method, GDBusMethodInvocation* invocation);
  GVariant* Property(const char* name) const;

 private:
  void Stop();

  GDBusConnection* m_bus = nullptr;
  std::string m_name;
  unsigned m_objectId = 0;
  GVariant* m_pixmaps = nullptr;  // a(iiay), owned
  std::string m_tip;
  std::function<void(TrayEvent)> m_onEvent;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace os::gtk
