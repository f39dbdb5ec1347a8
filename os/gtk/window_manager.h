// GTK layer: what the running window manager does, as it says on the root window
// (_NET_SUPPORTED); nothing where there is none.
#pragma once

#include <gtk/gtk.h>

namespace os::gtk {

// Whether the window manager of the widget's screen handles an EWMH hint, such as
// "_NET_WM_STATE_FULLSCREEN".
bool WindowManagerSupports(GtkWidget* widget, const char* hint);

}  // namespace os::gtk
