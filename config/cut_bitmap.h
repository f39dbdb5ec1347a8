// Cutting pieces out of a sprite sheet (config/style.png).
#pragma once

#include <memory>

#include "os/picture.h"

// A new picture of width x height holding the rectangle of `source` whose top-left
// corner is (x, y), pixels copied as they are; parts outside the source come out
// transparent. None when width or height is not positive. The source is unchanged.
std::unique_ptr<os::Picture> CutBitmap(const os::Picture& source, int x, int y, int width, int height);
