#include "app/rendering_startup.h"

#include <cstdio>

#include "browser/render_choice.h"
#include "browser/render_report.h"

os::EnvironmentVariables ChooseMachineRendering(const os::RenderingFacts& facts) {
  // The package is not read yet; WebGL, the one part it decides, is not used here.
  const RenderPlan plan = ChooseRenderPlan(facts, WebglChoice::Auto);
  std::fputs(VariablesSetLine(plan).c_str(), stderr);
  return plan.variables;
}

std::vector<std::string> ApplyPackageRendering(const os::RenderingFacts& facts, WebglChoice package) {
  const RenderPlan plan = ChooseRenderPlan(facts, package);
  os::UseViewRendering(plan.views());
  std::fputs(WebglWithheldLine(plan).c_str(), stderr);
  return WebglNotice(plan.webglOff);
}
