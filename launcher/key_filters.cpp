#include "launcher/key_filters.h"

namespace launcher {

bool TranslucentDialogDiscards(const os::KeyEvent& key, bool ctrlDown, bool shiftDown) {
  if (key.vk == os::vk::Return || key.vk == os::vk::Escape) return false;
  if (key.vk >= os::vk::F1 && key.vk <= os::vk::F12) return true;
  return ctrlDown || shiftDown;
}

}  // namespace launcher
