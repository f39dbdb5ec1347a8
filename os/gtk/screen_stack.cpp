// GTK layer: the root window's children, bottom first as XQueryTree gives them, read from
// the top down. A window manager puts our window in a frame of its own: the frame is the
// root's child that stands for it.
#include "screen_stack.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <utility>

namespace os::gtk {
namespace {

// The child of the root window that holds `window` (the window itself without a frame).
::Window RootChildOf(Display* display, ::Window root, ::Window window) {
  for (;;) {
    ::Window rootOut = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &rootOut, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) return window;
    window = parent;
  }
}

// Whether another program's root child shows at the point and takes the pointer there.
bool CoversPoint(Display* display, ::Window window, Point screen) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display, window, &a)) return false;
  if (a.map_state != IsViewable || a.c_class != InputOutput) return false;
  const int outer = 2 * a.border_width;
  return screen.x >= a.x && screen.y >= a.y && screen.x < a.x + a.width + outer && screen.y < a.y + a.height + outer;
}

}  // namespace

std::optional<std::vector<GtkBackend*>> OwnWindowsAboveOthersAt(Point screen, const std::vector<GtkBackend*>& ours) {
  GdkDisplay* gdkDisplay = gdk_display_get_default();
  if (!gdkDisplay || !GDK_IS_X11_DISPLAY(gdkDisplay)) return std::nullopt;
  Display* display = gdk_x11_display_get_xdisplay(gdkDisplay);
  const ::Window root = gdk_x11_window_get_xid(gdk_screen_get_root_window(gdk_display_get_default_screen(gdkDisplay)));

  // Another program's window may go while we ask: its errors are expected, not fatal.
  gdk_x11_display_error_trap_push(gdkDisplay);
  std::vector<std::pair<::Window, GtkBackend*>> frames;
  for (GtkBackend* b : ours) {
    GdkWindow* own = gtk_widget_get_window(b->Widget());
    if (own && GDK_IS_X11_WINDOW(own)) frames.emplace_back(RootChildOf(display, root, gdk_x11_window_get_xid(own)), b);
  }
  ::Window rootOut = 0;
  ::Window parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  const bool asked = XQueryTree(display, root, &rootOut, &parent, &children, &count) != 0;
  std::vector<GtkBackend*> above;
  bool covered = false;
  for (unsigned i = count; asked && !covered && i-- > 0;) {
    bool own = false;
    for (const auto& [frame, backend] : frames) {
      if (frame != children[i]) continue;
      above.push_back(backend);
      own = true;
    }
    if (!own) covered = CoversPoint(display, children[i], screen);
  }
  if (children) XFree(children);
  gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
  if (!asked) return std::nullopt;
  return above;
}

}  // namespace os::gtk
