// GTK layer: hot keys as X11 key grabs through keybinder-3.0.
#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <keybinder.h>

#include "os/hot_key.h"

namespace os {
namespace {

void OnKey(const char*, void* data) { static_cast<const HotKey*>(data)->Fire(); }

}  // namespace

HotKey::~HotKey() { Unregister(); }

bool HotKey::Register(const std::string& accelerator, std::function<void()> handler) {
  Unregister();
  m_error.clear();
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) {
    m_error = "the display is not X11, so no key can be grabbed";
    return false;
  }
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
  return true;
}

void HotKey::Unregister() {
  if (m_accelerator.empty()) return;
  keybinder_unbind(m_accelerator.c_str(), OnKey);
  m_accelerator.clear();
  m_handler = nullptr;
}

}  // namespace os
