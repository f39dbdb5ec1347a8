// Offscreen layer: the toggle command has no bus; a test calls Fire, and SendToggle
// finds no running client.
#include "os/toggle_command.h"

namespace os {

struct ToggleCommand::Registration {};

ToggleCommand::ToggleCommand() = default;
ToggleCommand::~ToggleCommand() { Stop(); }

void ToggleCommand::Listen(std::function<void()> handler) { m_handler = std::move(handler); }

void ToggleCommand::Stop() { m_handler = nullptr; }

bool SendToggle(std::string& error) {
  error = "no session bus offscreen";
  return false;
}

}  // namespace os
