// GTK layer: gathers the machine's rendering facts and applies the start-up choice.
#include "render_policy.h"

#include "os/application.h"

#include <glib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace os::gtk {
namespace {

// Facts about the machine go through ChooseRenderPlan, and the parts of the plan that views need
// stay in these globals, read through the Chosen functions. ChooseRendering has to run before
// UsePackageWebgl, which adds the package's choice to the stored facts and plans again.
// DescribeRenderingChoice gathers afresh and leaves the globals alone, so its text does not
// reflect a package's choice.
RenderFacts g_facts;
Acceleration g_acceleration = Acceleration::Default;
WebglOff g_webglOff = WebglOff::No;

bool HasRenderNode() {
  std::error_code error;
  // With the error code, a missing or unreadable directory yields an empty range instead of an
  // exception, so the answer is false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    // Searching back from position 0 tests the prefix only: renderD128 matches, card0 does not.
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

// Unset, empty and "0" mean off; any other text, even "false", means on.
bool IsOn(const char* value) { return value && *value && std::string(value) != "0"; }

RenderFacts GatherFacts() {
  RenderFacts facts;
  // Presence alone counts here, so an empty value is still the user's.
  if (g_getenv(kDisableDmabufVariable)) facts.userSet.emplace_back(kDisableDmabufVariable);
  if (const char* acceleration = g_getenv(kAccelerationVariable)) facts.userAcceleration = acceleration;
  if (const char* webgl = g_getenv(kWebglVariable)) facts.userWebgl = webgl;
  facts.hasRenderNode = HasRenderNode();
  std::error_code error;
  facts.nvidiaProprietary = std::filesystem::exists("/sys/module/nvidia", error);
  facts.softwareGlForced = IsOn(g_getenv("LIBGL_ALWAYS_SOFTWARE"));
  return facts;
}

const char* AccelerationName(Acceleration acceleration) {
  switch (acceleration) {
    case Acceleration::Always: return "always";
    case Acceleration::Never: return "never";
    case Acceleration::Default: break;
  }
  return "default";
}

}  // namespace

void KeepForViews(const RenderPlan& plan) {
  g_acceleration = plan.acceleration;
  g_webglOff = plan.webglOff;
}

void ChooseRendering() {
  g_facts = GatherFacts();
  const RenderPlan plan = ChooseRenderPlan(g_facts);
  KeepForViews(plan);
  // The acceleration and WebGL choices are already kept by now, so a plan without variables
  // changes them silently.
  if (plan.variables.empty()) return;
  std::string set;
  // Set before GTK starts any thread or WebKit any process, which read them.
  for (const auto& [name, value] : plan.variables) {
    g_setenv(name.c_str(), value.c_str(), FALSE);
    set += " " + name + "=" + value;
  }
  std::fprintf(stderr, "rendering: %s; set%s (a value you set is kept)\n", plan.reason.c_str(), set.c_str());
}

Acceleration ChosenAcceleration() { return g_acceleration; }

bool ChosenWebgl() { return g_webglOff == WebglOff::No; }

WebglOff WhyNoWebgl() { return g_webglOff; }

}  // namespace os::gtk

namespace os {

void UsePackageWebgl(WebglChoice choice) {
  gtk::g_facts.packageWebgl = choice;
  // Planning starts from the stored facts because gathering again could mistake a variable set by
  // ChooseRendering for the user's own. The new plan's variables are not applied here.
  const RenderPlan plan = ChooseRenderPlan(gtk::g_facts);
  gtk::KeepForViews(plan);
  if (plan.webglOff == WebglOff::SoftwareGl) {
    std::fprintf(stderr, "rendering: pages get no WebGL under software GL, so 2D engines draw on their canvas "
                         "(the package's webgl=on or %s=on offers it)\n", kWebglVariable);
  }
}

std::string DescribeRenderingChoice() {
  const RenderPlan plan = ChooseRenderPlan(gtk::GatherFacts());
  std::string text = "machine: " + (plan.reason.empty() ? std::string("GPU rendering") : plan.reason) + "\n";
  for (const auto& [name, value] : plan.variables) text += name + "=" + value + "\n";
  text += std::string(kAccelerationVariable) + "=" + gtk::AccelerationName(plan.acceleration) + "\n";
  return text + kWebglVariable + "=" + (plan.webgl() ? "on" : "off") + "\n";
}

}  // namespace os
