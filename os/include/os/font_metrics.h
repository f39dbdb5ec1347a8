// Font measurements that drawing text alone does not give.
#pragma once

#include "os/canvas.h"

namespace os {

// The advance of the font's widest character in pixels (tmMaxCharWidth); at least 1.
int MaxCharWidth(const Font& font);

}  // namespace os
