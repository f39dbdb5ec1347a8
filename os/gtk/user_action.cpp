/*
 * Keeps the current player action in the layer's shared windows state: scopes set it and put the
 * outer one back, and UserActionTime reads it.
 */
#include "user_action.h"

#include "layer_state.h"

// After the layer's headers: X11 defines macros (None, Always) that they use as names.
#include <gdk/gdkx.h>

namespace os::gtk {
namespace {
void SetAction(guint32 time, bool now) {
  WindowsState& windows = Layer().windows;
  windows.actionTime = time;
  windows.actionNow = now;
}
}  // namespace

guint32 UserActionTime(GtkWidget* window) {
  const WindowsState& windows = Layer().windows;
  if (windows.actionTime != 0) return windows.actionTime;
  // Without a realized window there is no GdkWindow to ask the server through, so the event time
  // is used.
  if (windows.actionNow && window && gtk_widget_get_realized(window)) {
    GdkWindow* gdkWindow = gtk_widget_get_window(window);
    if (GDK_IS_X11_WINDOW(gdkWindow)) return gdk_x11_get_server_time(gdkWindow);
  }
  return gtk_get_current_event_time();
}

UserActionScope::UserActionScope(guint32 time)
    : m_previousTime(Layer().windows.actionTime), m_previousNow(Layer().windows.actionNow) {
  SetAction(time, false);
}

// Delegating saves the outer action before the body turns the now flag on.
UserActionScope::UserActionScope() : UserActionScope(0) { SetAction(0, true); }

// Nested scopes must end in reverse order, or a stale action is restored.
UserActionScope::~UserActionScope() { SetAction(m_previousTime, m_previousNow); }

}  // namespace os::gtk
