// GTK layer: the time of the player's action being handled (a key press or a click,
// ours or the hot key's), which window managers check before they give a window the
// front and the keyboard (_NET_WM_USER_TIME, _NET_ACTIVE_WINDOW).
#pragma once

#include <gtk/gtk.h>

namespace os::gtk {

// The time of the action being handled, for a window of ours to show: the hot key's
// event time while its handler runs, the X server's time now for a command that carries
// none (the toggle command from a desktop shortcut), else the time of the GTK event
// being handled, else 0 (no action: the desktop decides by itself).
guint32 UserActionTime(GtkWidget* window);

// Makes an action the player's for as long as it lives: one at `time`, or, without a
// time, one that happens now.
class UserActionScope {
 public:
  explicit UserActionScope(guint32 time);
  UserActionScope();
  ~UserActionScope();
  UserActionScope(const UserActionScope&) = delete;
  UserActionScope& operator=(const UserActionScope&) = delete;

 private:
  guint32 m_previousTime;
  bool m_previousNow;
};

}  // namespace os::gtk
