// GTK layer: the X server's stacking order at a screen point, so the window under the
// pointer is the one the desktop shows there, another program's included.
#pragma once

#include <optional>
#include <vector>

#include "gtk_backend.h"

namespace os::gtk {

// Of `ours` (top-level windows), those the X server stacks above every other program's
// window covering the screen point, top first. Our windows are kept whatever their own
// geometry (the caller tests that); another program's viewable window covering the point
// ends the list. None when the display is not X11 or cannot be asked.
std::optional<std::vector<GtkBackend*>> OwnWindowsAboveOthersAt(Point screen, const std::vector<GtkBackend*>& ours);

}  // namespace os::gtk
