// GTK layer: the notification icon in an XEmbed system tray, through GtkStatusIcon.
#include "xembed_tray_icon.h"

#include <gdk/gdkx.h>

#include <string>

// GtkStatusIcon is the toolkit's XEmbed tray client; it is deprecated in favour of the
// bus protocol, which status_notifier_item.cpp speaks where a host runs.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace os::gtk {

bool XEmbedTrayIcon::TrayPresent() {
  GdkDisplay* display = gdk_display_get_default();
  // The X calls below need a real X11 connection; on another GDK backend, such as Wayland, there
  // is none to take from the display.
  if (!display || !GDK_IS_X11_DISPLAY(display)) return false;
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  // The selection is per screen: screen 0 gives "_NET_SYSTEM_TRAY_S0". A running tray manager owns
  // it, so an owner of None means no tray.
  const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(x));
  return XGetSelectionOwner(x, XInternAtom(x, selection.c_str(), False)) != None;
}

XEmbedTrayIcon::~XEmbedTrayIcon() {
  if (m_icon) {
    // The handlers hold a raw `this`, so they go first: the unref frees the icon only if no one
    // else holds a reference.
    g_signal_handlers_disconnect_by_data(m_icon, this);
    gtk_status_icon_set_visible(m_icon, FALSE);
    g_object_unref(m_icon);
  }
}

bool XEmbedTrayIcon::Start(const Picture& icon, const std::string& tip, std::function<void(TrayEvent)> onEvent) {
  auto* surface = static_cast<cairo_surface_t*>(icon.NativeSurface());
  cairo_surface_flush(surface);
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(surface, 0, 0, icon.Width(), icon.Height());
  // m_icon is still null here, so the destructor has nothing to undo.
  if (!pixbuf) return false;
  m_icon = gtk_status_icon_new_from_pixbuf(pixbuf);
  g_object_unref(pixbuf);
  gtk_status_icon_set_tooltip_text(m_icon, tip.c_str());
  gtk_status_icon_set_title(m_icon, tip.c_str());
  m_onEvent = std::move(onEvent);
  g_signal_connect(m_icon, "button-press-event", G_CALLBACK(OnPress), this);
  g_signal_connect(m_icon, "button-release-event", G_CALLBACK(OnRelease), this);
  gtk_status_icon_set_visible(m_icon, TRUE);
  return true;
}

void XEmbedTrayIcon::Deliver(TrayEvent event) {
  if (!m_onEvent) return;
  // The copy keeps the running callable alive if the handler destroys this object and m_onEvent
  // with it; no member may be touched after the call.
  const auto handler = m_onEvent;  // it may remove this icon
  handler(event);
}

gboolean XEmbedTrayIcon::OnPress(GtkStatusIcon*, GdkEventButton* event, gpointer self) {
  auto* icon = static_cast<XEmbedTrayIcon*>(self);
  // GDK sends a double click as press, release, press, 2BUTTON_PRESS, release, so the owner gets
  // Other, LeftUp, Other, LeftDoubleClick, LeftUp.
  if (event->button == 1 && event->type == GDK_2BUTTON_PRESS) icon->Deliver(TrayEvent::LeftDoubleClick);
  else icon->Deliver(TrayEvent::Other);
  // TRUE stops GtkStatusIcon's own activate and popup-menu handling. The icon may already be gone,
  // so nothing reads it here.
  return TRUE;
}

gboolean XEmbedTrayIcon::OnRelease(GtkStatusIcon*, GdkEventButton* event, gpointer self) {
  auto* icon = static_cast<XEmbedTrayIcon*>(self);
  if (event->button == 1) icon->Deliver(TrayEvent::LeftUp);
  else if (event->button == 3) icon->Deliver(TrayEvent::RightUp);
  else icon->Deliver(TrayEvent::Other);
  return TRUE;
}

}  // namespace os::gtk

G_GNUC_END_IGNORE_DEPRECATIONS
