/*
 * Turns a RenderPlan into text and changes nothing. DescribeRenderPlan gives the whole plan, while
 * the other two return a line only when there is something to tell. Every line ends in its own
 * newline, so callers can write the results as they are.
 */
#include "browser/render_report.h"

namespace {

const char* AccelerationName(os::Acceleration acceleration) {
  switch (acceleration) {
    case os::Acceleration::Always: return "always";
    case os::Acceleration::Never: return "never";
    case os::Acceleration::Default: break;
  }
  return "default";
}

}  // namespace

std::string DescribeRenderPlan(const RenderPlan& plan) {
  // An empty reason means no special case was detected, so it reads as GPU rendering.
  std::string text = "machine: " + (plan.reason.empty() ? std::string("GPU rendering") : plan.reason) + "\n";
  for (const auto& [name, value] : plan.variables) text += name + "=" + value + "\n";
  text += std::string(os::kAccelerationVariable) + "=" + AccelerationName(plan.acceleration) + "\n";
  return text + os::kWebglVariable + "=" + (plan.webgl() ? "on" : "off") + "\n";
}

std::string VariablesSetLine(const RenderPlan& plan) {
  if (plan.variables.empty()) return {};
  std::string set;
  for (const auto& [name, value] : plan.variables) set += " " + name + "=" + value;
  return "rendering: " + plan.reason + "; set" + set + " (a value you set is kept)\n";
}

std::string WebglWithheldLine(const RenderPlan& plan) {
  // A player's or package's own choice to turn WebGL off gets no line.
  if (plan.webglOff != WebglOff::SoftwareGl) return {};
  return std::string("rendering: pages get no WebGL under software GL, so 2D engines draw on their canvas "
                     "(the package's webgl=on or ") +
         os::kWebglVariable + "=on offers it)\n";
}
