// A system-wide hot key: its handler runs on the GUI thread whichever program has the
// keyboard (an X11 key grab through keybinder in the real layer; in a Wayland session,
// where that grab sees keys only while a window of ours has the focus, also a shortcut
// bound through the desktop portal where the desktop offers one).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace os {

// What the desktop is told of a hot key, and what the owner hears of the desktop's answer.
struct HotKeyUse {
  // What the key does, as the desktop's shortcut settings show it (the portal's binding).
  std::string description;
  // In a Wayland session, the desktop did not bind the key for the client: it reaches
  // the client only while a window of its has the focus.
  std::function<void()> onFocusOnly;
};

class HotKey {
 public:
  HotKey();
  ~HotKey();
  HotKey(const HotKey&) = delete;
  HotKey& operator=(const HotKey&) = delete;

  // Grabs the key, written as "<Alt>d". False, with the reason in Error(), when it cannot
  // be had: another program holds it, or the display is not X11.
  bool Register(const std::string& accelerator, std::function<void()> handler, HotKeyUse use = {});
  void Unregister();
  bool IsRegistered() const { return !m_accelerator.empty(); }
  const std::string& Error() const { return m_error; }

  // The layer's entry point: the key was pressed.
  void Fire() const {
    if (m_handler) m_handler();
  }

  struct PortalBinding;  // the layer's: the same key through the desktop portal

 private:
  std::unique_ptr<PortalBinding> m_portal;
  std::string m_accelerator;
  std::function<void()> m_handler;
  std::string m_error;
};

}  // namespace os
