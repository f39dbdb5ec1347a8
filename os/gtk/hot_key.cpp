// GTK layer: hot keys as X11 key grabs through keybinder-3.0 and, in a Wayland session
// (the client running through XWayland), also as a shortcut of the desktop portal.
#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <keybinder.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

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

// A key written as keybinder takes it ("<Alt>d"), as the portal takes it ("ALT+d") and
// as a player reads it ("Alt+D").
struct KeyNames {
  std::string portal;
  std::string shown;
};

KeyNames NamesOf(const std::string& accelerator) {
  struct Modifier {
    const char* accelerator;
    const char* portal;
    const char* shown;
  };
  static const Modifier kModifiers[] = {{"<Alt>", "ALT+", "Alt+"},
                                        {"<Control>", "CTRL+", "Ctrl+"},
                                        {"<Ctrl>", "CTRL+", "Ctrl+"},
                                        {"<Shift>", "SHIFT+", "Shift+"},
                                        {"<Super>", "LOGO+", "Super+"}};
  KeyNames names;
  std::string rest = accelerator;
  for (bool found = true; found;) {
    found = false;
    for (const Modifier& m : kModifiers) {
      if (rest.rfind(m.accelerator, 0) != 0) continue;
      names.portal += m.portal;
      names.shown += m.shown;
      rest.erase(0, std::string(m.accelerator).size());
      found = true;
    }
  }
  names.portal += rest;
  for (char& c : rest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  names.shown += rest;
  return names;
}

bool InWaylandSession() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return wayland && *wayland;
}

}  // namespace

HotKey::HotKey() = default;
HotKey::~HotKey() { Unregister(); }

bool HotKey::Register(const std::string& accelerator, std::function<void()> handler) {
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
    const KeyNames names = NamesOf(accelerator);
    m_portal.reset(new PortalBinding{gtk::PortalShortcut(
        "toggle", "Hide or show the game window", names.portal,
        [this] {
          const gtk::UserActionScope action;  // the portal's time is not the X server's
          Fire();
        },
        [shown = names.shown](bool bound) {
          if (!bound)
            std::fprintf(stderr,
                         "gameclient: on Wayland %s reaches the client only while its window has the focus; "
                         "bind the command 'gameclient --toggle' to a desktop shortcut for it\n",
                         shown.c_str());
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
