// GTK layer: an icon in an XEmbed system tray (GtkStatusIcon), for desktops whose panel
// offers the classic tray only. Internal to the layer.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "os/picture.h"
#include "os/tray_icon.h"

namespace os::gtk {

class XEmbedTrayIcon {
 public:
  // Whether a system tray manager owns the screen's tray selection.
  static bool TrayPresent();

  ~XEmbedTrayIcon();
  bool Start(const Picture& icon, const std::string& tip, std::function<void(TrayEvent)> onEvent);

  static gboolean OnPress(GtkStatusIcon*, GdkEventButton* event, gpointer self);
  static gboolean OnRelease(GtkStatusIcon*, GdkEventButton* event, gpointer self);

 private:
  void Deliver(TrayEvent event);

  GtkStatusIcon* m_icon = nullptr;
  std::function<void(TrayEvent)> m_onEvent;
};

}  // namespace os::gtk
