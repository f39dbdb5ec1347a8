/*
 * Decides key routing for both windows from the key and modifiers passed in, keeping no state.
 */
#include "launcher/key_filters.h"

namespace launcher {

namespace {
bool IsEnterOrEscape(const os::KeyEvent& key) { return key.vk == os::vk::Return || key.vk == os::vk::Escape; }
}  // namespace

os::KeyRoute StandardDialogRoute(const os::KeyEvent& key) {
  return IsEnterOrEscape(key) ? os::KeyRoute::PassOn : os::KeyRoute::ToFocusedControl;
}

bool TranslucentDialogDiscards(const os::KeyEvent& key, bool ctrlDown, bool shiftDown) {
  // Tested before the modifiers, so Ctrl+Enter and Shift+Escape are not discarded either.
  if (IsEnterOrEscape(key)) return false;
  if (key.vk >= os::vk::F1 && key.vk <= os::vk::F12) return true;
  return ctrlDown || shiftDown;
}

}  // namespace launcher
