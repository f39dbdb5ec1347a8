// GTK layer: the rendering choice made once at start-up, before any web process starts.
#pragma once

#include "../common/render_choice.h"

namespace os::gtk {

// Sets the WebKit variables the plan asks for on this machine (never one the user set)
// and keeps the settings' acceleration policy for the views. Writes the choice to
// standard error when it changes anything.
void ChooseRendering();

// The hardware-acceleration policy the views get (Default: WebKit's own).
Acceleration ChosenAcceleration();

// Whether the views offer pages WebGL, and if not, who withheld it.
bool ChosenWebgl();
WebglOff WhyNoWebgl();

}  // namespace os::gtk
