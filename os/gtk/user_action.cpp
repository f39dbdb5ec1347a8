#include "user_action.h"

#include <gdk/gdkx.h>

namespace os::gtk {
namespace {
// The action in scope (GUI thread only): a time, or now.
guint32 g_scopedTime = 0;
bool g_scopedNow = false;
}  // namespace

guint32 UserActionTime(GtkWidget* window) {
  if (g_scopedTime != 0) return g_scopedTime;
  if (g_scopedNow && window && gtk_widget_get_realized(window)) {
    GdkWindow* gdkWindow = gtk_widget_get_window(window);
    if (GDK_IS_X11_WINDOW(gdkWindow)) return gdk_x11_get_server_time(gdkWindow);
  }
  return gtk_get_current_event_time();
}

UserActionScope::UserActionScope(guint32 time) : m_previousTime(g_scopedTime), m_previousNow(g_scopedNow) {
  g_scopedTime = time;
  g_scopedNow = false;
}

UserActionScope::UserActionScope() : m_previousTime(g_scopedTime), m_previousNow(g_scopedNow) {
  g_scopedTime = 0;
  g_scopedNow = true;
}

UserActionScope::~UserActionScope() {
  g_scopedTime = m_previousTime;
  g_scopedNow = m_previousNow;
}

}  // namespace os::gtk
