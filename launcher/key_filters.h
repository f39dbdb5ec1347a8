// The key-down filters of the launcher's window pair. A key aimed at the page in the
// standard dialog is the page's, whole (Shift, Ctrl and AltGr combinations, function
// keys, input methods); Enter and Escape go to the page too, without pressing a button
// or closing either dialog. The translucent dialog's filter (function keys and every key
// with Ctrl or Shift held swallowed) sees only keys aimed at the translucent dialog.
#pragma once

#include "os/types.h"
#include "os/window.h"

namespace launcher {

// The standard dialog: Enter and Escape are passed on without its dialog handling (they
// reach the page through the owner's filter, which passes them too); every other key
// is given by its dialog handling to the focused control, and the walk ends there.
os::KeyRoute StandardDialogRoute(const os::KeyEvent& key);

// True when the translucent dialog discards the key. `ctrlDown` and `shiftDown` are the
// keyboard's state as the key goes down.
bool TranslucentDialogDiscards(const os::KeyEvent& key, bool ctrlDown, bool shiftDown);

}  // namespace launcher
