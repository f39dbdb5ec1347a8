// Where the translucent window pair sits: centred on the work area when it opens, and
// kept inside it while the player drags it.
#pragma once

#include "os/types.h"

namespace launcher {

// The top-left corner that centres a window of `size` on `workArea` (each half-difference
// truncated towards zero, so a window larger than the area starts before it).
os::Point CentreOnWorkArea(os::Size size, const os::Rect& workArea);

// The proposed rectangle of a move, kept inside the work area: past the left (top) edge
// the window snaps to the screen's x = 0 (y = 0), not to the work area's left (top);
// past the right (bottom) edge its right (bottom) side snaps to the work area's.
// The size never changes.
os::Rect ClampMoving(const os::Rect& proposed, const os::Rect& workArea);

}  // namespace launcher
