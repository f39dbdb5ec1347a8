// The pango description of a Font (the desktop's family and size where it gives none),
// shared by the canvas and the font metrics. The caller frees it.
#pragma once

#include <pango/pango.h>

#include "os/canvas.h"

namespace os::detail {

PangoFontDescription* DescribeFont(const Font& font);

}  // namespace os::detail
