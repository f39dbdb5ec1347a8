// The rendering choice in words: what `gameclient --rendering` prints and the lines
// start-up writes to standard error.
#pragma once

#include <string>

#include "browser/render_choice.h"

// What was detected, then one NAME=VALUE line per variable set, then the acceleration
// policy and WebGL the views get.
std::string DescribeRenderPlan(const RenderPlan& plan);

// One line naming what was detected and the variables set; empty when none are.
std::string VariablesSetLine(const RenderPlan& plan);

// One line saying pages get no WebGL under software GL and how to offer it; empty
// unless that is why WebGL is withheld.
std::string WebglWithheldLine(const RenderPlan& plan);
