// Offscreen layer: fixed desktop fonts, so drawings are the same everywhere.
#include "os/canvas.h"

namespace os {

Font Font::Menu() { return Font{"DejaVu Sans", 12, false}; }
Font Font::Gui() { return Font{"DejaVu Sans", 12, false}; }

}  // namespace os
