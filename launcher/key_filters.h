// The key-down filters of the launcher's window pair. Enter and Escape are never taken,
// so they reach the page (a form submits, nothing closes); the translucent dialog
// swallows the function keys and every key pressed with Ctrl or Shift held.
#pragma once

#include "os/types.h"

namespace launcher {

// True when the translucent dialog discards the key. `ctrlDown` and `shiftDown` are the
// keyboard's state as the key goes down.
bool TranslucentDialogDiscards(const os::KeyEvent& key, bool ctrlDown, bool shiftDown);

}  // namespace launcher
