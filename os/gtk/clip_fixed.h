// GTK layer: a GtkFixed that asks for no size of its own. Children placed on it never make
// their window bigger, so a window can shrink before its children are laid out again.
// With a window of its own it also clips its children to its rectangle, as a Win32
// parent window clips its children.
#pragma once

#include <gtk/gtk.h>

namespace os::gtk {

GtkWidget* ClipFixedNew(bool ownWindow = false);

}  // namespace os::gtk
