// GTK layer: hot keys as X11 key grabs through keybinder-3.0 and, in a Wayland session
// (the client running through XWayland), also as a shortcut of the desktop portal.
#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <keybinder.h>

#include <cstdlib>
#include <utility>

#include "os/hot_key.h"
#include "portal_shortcut.h"
#include "user_action.h"

namespace os {

struct HotKey::PortalBinding {
  gtk::PortalShortcut shortcut;
};

namespace {

// The key's own time goes with whatever the handler shows, so that the window manager
// gives that window the front as the player asked.
void OnKey(const char*, void* data) {
  const gtk::UserActionScope action(keybinder_get_current_event_time());
  static_cast<const HotKey*>(data)->Fire();
}

// A key as keybinder takes it ("<Alt>d"), written as the portal takes it ("ALT+d").
std::string PortalTrigger(const std::string& accelerator) {
  static const std::pair<const char*, const char*> kModifiers[] = {
      {"<Alt>", "ALT+"}, {"<Control>", "CTRL+"}, {"<Ctrl>", "CTRL+"}, {"<Shift>", "SHIFT+"}, {"<Super>", "LOGO+"}};
  std::string trigger;
  std::string rest = accelerator;
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, portal] : kModifiers) {
      if (rest.rfind(prefix, 0) != 0) continue;
      trigger += portal;
      rest.erase(0, std::string(prefix).size());
      found = true;
    }
  }
  return trigger + rest;
}

bool InWaylandSession() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return wayland && *wayland;
}

}  // namespace

HotKey::HotKey() = default;
HotKey::~HotKey() { Unregister(); }

bool HotKey::Register(const std::string& accelerator, std::function<void()> handler, HotKeyUse use) {
  Unregister();
  m_error.clear();
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) {
    m_error = "the display is not X11, so no key can be grabbed";
    return false;
  }
  // keybinder starts once per process and has no end, so this stays out of the layer's
  // state: a layer started again after its end must not start it twice.
  static const bool initialised = [] {
    keybinder_init();
    return true;
  }();
  (void)initialised;
  if (!keybinder_bind(accelerator.c_str(), OnKey, this)) {
    m_error = "another program holds " + accelerator;
    return false;
  }
  m_accelerator = accelerator;
  m_handler = std::move(handler);
  if (InWaylandSession()) {
    m_portal.reset(new PortalBinding{gtk::PortalShortcut(
        "toggle", use.description, PortalTrigger(accelerator),
        [this] {
          const gtk::UserActionScope action;  // the portal's time is not the X server's
          Fire();
        },
        [focusOnly = std::move(use.onFocusOnly)](bool bound) {
          if (!bound && focusOnly) focusOnly();
        })});
  }
  return true;
}

void HotKey::Unregister() {
  m_portal.reset();
  if (m_accelerator.empty()) return;
  keybinder_unbind(m_accelerator.c_str(), OnKey);
  m_accelerator.clear();
  m_handler = nullptr;
}

}  // namespace os
