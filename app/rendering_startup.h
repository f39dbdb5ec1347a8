// The rendering choice at start-up, in its two steps: the machine's part before the
// toolkit starts (its variables must be set before GTK starts a thread or WebKit a
// process), then the package's WebGL setting once the package is read, before the first
// web view is made.
#pragma once

#include <string>
#include <vector>

#include "config/webgl_choice.h"
#include "os/rendering.h"

// The variables the machine calls for, for os::InitToolkit; says on standard error what
// they are and why, when there are any.
os::EnvironmentVariables ChooseMachineRendering(const os::RenderingFacts& facts);

// Completes the choice with the package's setting and gives the web views their
// rendering; says on standard error when software GL keeps WebGL from pages. Returns the
// lines of the notice a game's page gets (none when pages get WebGL).
std::vector<std::string> ApplyPackageRendering(const os::RenderingFacts& facts, WebglChoice package);
