#include "render_choice.h"

#include <algorithm>

namespace os {
namespace {

bool UserSet(const RenderFacts& facts, const char* name) {
  return std::find(facts.userSet.begin(), facts.userSet.end(), name) != facts.userSet.end();
}

void SetUnlessUserSet(RenderPlan& plan, const RenderFacts& facts, const char* name) {
  if (!UserSet(facts, name)) plan.variables.emplace_back(name, "1");
}

}  // namespace

bool IsSoftwareGl(const RenderFacts& facts) { return !facts.hasRenderNode || facts.softwareGlForced; }

Acceleration ParseAcceleration(const std::string& value) {
  if (value == "always") return Acceleration::Always;
  if (value == "never") return Acceleration::Never;
  return Acceleration::Default;
}

bool ParseWebgl(const std::string& value) {
  for (const char* off : {"off", "0", "no", "false"}) {
    if (value == off) return false;
  }
  return true;
}

RenderPlan ChooseRenderPlan(const RenderFacts& facts) {
  RenderPlan plan;
  if (IsSoftwareGl(facts)) {
    // GL on the CPU (Mesa's llvmpipe): the DMA-BUF renderer through it costs about
    // twice the CPU per frame and 70 MiB more; the other knobs measured gave no more
    // (docs/RENDERING.md).
    plan.reason = facts.softwareGlForced ? "software GL asked for (LIBGL_ALWAYS_SOFTWARE)" : "no GPU render node";
    SetUnlessUserSet(plan, facts, kDisableDmabufVariable);
  } else if (facts.nvidiaProprietary) {
    // Known blank views through the DMA-BUF renderer with this driver.
    plan.reason = "NVIDIA proprietary driver";
    SetUnlessUserSet(plan, facts, kDisableDmabufVariable);
  }
  if (!facts.userAcceleration.empty()) plan.acceleration = ParseAcceleration(facts.userAcceleration);
  plan.webgl = ParseWebgl(facts.userWebgl);
  return plan;
}

}  // namespace os
