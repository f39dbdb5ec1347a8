// The desktop colours the skinned controls fall back on. GTK 3 has no system colour
// table, so both implementations use the classic desktop values.
#include "os/canvas.h"

namespace os {

Colour GetSystemColour(SystemColour which) {
  switch (which) {
    case SystemColour::ButtonText: return Rgb(0, 0, 0);
    case SystemColour::ButtonFace: return Rgb(240, 240, 240);
    case SystemColour::Highlight3D: return Rgb(255, 255, 255);
    case SystemColour::GrayText: return Rgb(109, 109, 109);
    case SystemColour::Highlight: return Rgb(0, 120, 215);
    case SystemColour::Window: return Rgb(255, 255, 255);
  }
  return 0;
}

}  // namespace os
