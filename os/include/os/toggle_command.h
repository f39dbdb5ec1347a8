// The game window's toggle (Alt+D) as a command on the session bus: `gameclient --toggle`,
// bound to a desktop shortcut, runs the same handler the hot key does. It is how the
// toggle reaches the window where no key can be grabbed for it: on Wayland an X11 key
// grab sees keys only while a window of ours has the focus.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace os {

class ToggleCommand {
 public:
  ToggleCommand();
  ~ToggleCommand();
  ToggleCommand(const ToggleCommand&) = delete;
  ToggleCommand& operator=(const ToggleCommand&) = delete;

  // Takes the client's name on the session bus and runs the handler for each toggle sent
  // to it. Without a bus, or while another run holds the name, nothing arrives.
  void Listen(std::function<void()> handler);
  void Stop();
  bool IsListening() const { return static_cast<bool>(m_handler); }

  // The layer's entry point: a toggle arrived.
  void Fire() const {
    if (m_handler) m_handler();
  }

  struct Registration;  // the layer's: what holds the name and the object on the bus

 private:
  std::function<void()> m_handler;
  std::unique_ptr<Registration> m_registration;
};

// Sends the toggle to the running client; false, with the reason in `error`, when no
// run of the client answers.
bool SendToggle(std::string& error);

}  // namespace os
