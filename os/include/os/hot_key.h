// A system-wide hot key: its handler runs on the GUI thread whichever program has the
// keyboard (an X11 key grab through keybinder in the real layer; in a Wayland session,
// where that grab sees keys only while a window of ours has the focus, also a shortcut
// bound through the desktop portal where the desktop offers one).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace os {

class HotKey {
 public:
  HotKey();
  ~HotKey();
  HotKey(const HotKey&) = delete;
  HotKey& operator=(const HotKey&) = delete;

  // Grabs the key, written as "<Alt>d". False, with the reason in Error(), when it cannot
  // be had: another program holds it, or the display is not X11.
  bool Register(const std::string& accelerator, std::function<void()> handler);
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
