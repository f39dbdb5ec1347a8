// GTK layer: toolkit start on X11 and the layer's end, work area, nested loops, key
// state, executable path.
#include <gtk/gtk.h>
#include <unistd.h>

#include <climits>

#include "layer_state.h"
#include "os/application.h"

namespace os {

bool InitToolkit(int& argc, char**& argv, const EnvironmentVariables& rendering) {
  for (const auto& [name, value] : rendering) g_setenv(name.c_str(), value.c_str(), FALSE);
  // Absolute window positions, input shapes and key grabs need X11 (XWayland on Wayland).
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(&argc, &argv)) return false;
  gtk::StartLayer();
  return true;
}

void EndToolkit() { gtk::EndLayer(); }

namespace {
GdkMonitor* PrimaryMonitor() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return nullptr;
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  return monitor ? monitor : gdk_display_get_monitor(display, 0);
}
}  // namespace

Rect GetWorkArea() {
  GdkMonitor* monitor = PrimaryMonitor();
  if (!monitor) return {};
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  return Rect::FromXYWH(area.x, area.y, area.width, area.height);
}

Size GetScreenSize() {
  GdkMonitor* monitor = PrimaryMonitor();
  if (!monitor) return {};
  GdkRectangle geometry;
  gdk_monitor_get_geometry(monitor, &geometry);
  return {geometry.x + geometry.width, geometry.y + geometry.height};
}

NestedLoop::NestedLoop() : m_loop(g_main_loop_new(nullptr, FALSE)) {}
NestedLoop::~NestedLoop() { g_main_loop_unref(static_cast<GMainLoop*>(m_loop)); }

void NestedLoop::Run() {
  if (m_quit) return;
  m_running = true;
  g_main_loop_run(static_cast<GMainLoop*>(m_loop));
  m_running = false;
}

void NestedLoop::Quit() {
  m_quit = true;
  g_main_loop_quit(static_cast<GMainLoop*>(m_loop));
}

void ProcessPendingEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

std::string GetExecutablePath() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

bool IsKeyDown(int vkCode) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return false;
  // While an event is being handled, the state it carries (GetKeyState answers for the
  // message being handled); the keymap's own state can lag behind queued key events.
  GdkModifierType eventState;
  const guint state = gtk_get_current_event_state(&eventState)
                          ? static_cast<guint>(eventState)
                          : gdk_keymap_get_modifier_state(gdk_keymap_get_for_display(display));
  switch (vkCode) {
    case vk::Control: return (state & GDK_CONTROL_MASK) != 0;
    case vk::Shift: return (state & GDK_SHIFT_MASK) != 0;
    case vk::Menu: return (state & GDK_MOD1_MASK) != 0;
    default: return false;
  }
}

}  // namespace os
