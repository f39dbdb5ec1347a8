/*
 * Looks hints up through GDK, answering false off X11.
 */
#include "window_manager.h"

#include <gdk/gdkx.h>

namespace os::gtk {

bool WindowManagerSupports(GtkWidget* widget, const char* hint) {
  GdkScreen* screen = gtk_widget_get_screen(widget);
  // The check comes first: the second call takes only X11 screens.
  return GDK_IS_X11_SCREEN(screen) && gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern(hint, FALSE));
}

}  // namespace os::gtk
