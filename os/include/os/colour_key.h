// Colour keying of what a window shows: every pixel of the key colour, whatever drew it
// (the window, its controls, a web page), is transparent and lets the pointer through.
// The layer keys a window's pictures with these before they reach the screen, and takes
// the window's input region from the pixels left.
#pragma once

#include <vector>

#include "os/picture.h"
#include "os/types.h"

namespace os {

// Makes every pixel of `area` (clipped to the picture) that shows the key colour fully
// transparent. A pixel shows it when, laid over a background of the key colour (as the
// window's own background is on the desktop where keys began), it leaves that colour
// unchanged: an opaque pixel of exactly that colour, a clear pixel, and for a black key
// any pixel whose colour channels are all 0.
void ApplyColourKey(Picture& picture, const Rect& area, Colour key);

// The pixels whose alpha is not 0, as runs of one row each, row by row, left to right.
std::vector<Rect> VisibleRuns(const Picture& picture);

}  // namespace os
