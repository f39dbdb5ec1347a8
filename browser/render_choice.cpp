#include "browser/render_choice.h"

namespace {

// A variable the user set to anything, even empty, is theirs.
void SetUnlessUserSet(RenderPlan& plan, const std::optional<std::string>& user, const char* name) {
  if (!user) plan.variables.emplace_back(name, "1");
}

// An empty value counts as not set.
bool Given(const std::optional<std::string>& value) { return value && !value->empty(); }

// LIBGL_ALWAYS_SOFTWARE set to anything but 0 asks Mesa for its software renderer.
bool SoftwareGlForced(const os::RenderingFacts& facts) { return Given(facts.softwareGl) && *facts.softwareGl != "0"; }

}  // namespace

bool IsSoftwareGl(const os::RenderingFacts& facts) { return !facts.hasRenderNode || SoftwareGlForced(facts); }

os::Acceleration ParseAcceleration(const std::string& value) {
  if (value == "always") return os::Acceleration::Always;
  if (value == "never") return os::Acceleration::Never;
  return os::Acceleration::Default;
}

bool ParseWebgl(const std::string& value) {
  for (const char* off : {"off", "0", "no", "false"}) {
    if (value == off) return false;
  }
  return true;
}

std::vector<std::string> WebglNotice(WebglOff why) {
  switch (why) {
    case WebglOff::No:
      break;
    case WebglOff::Player:
      return {"这个游戏需要 WebGL 三维绘图，它已被 GAMECLIENT_WEBGL 关闭。",
              "This game needs WebGL, which GAMECLIENT_WEBGL turned off."};
    case WebglOff::Package:
      return {"这个游戏需要 WebGL 三维绘图，游戏的配置包关闭了它。",
              "This game needs WebGL, which the game's configuration package turns off."};
    case WebglOff::SoftwareGl:
      return {"这个游戏需要 WebGL 三维绘图。本机没有可用的显卡加速，WebGL 已关闭，否则游戏会非常慢。"
              "如仍要尝试，请设置 GAMECLIENT_WEBGL=on 后重新启动。",
              "This game needs WebGL. This computer has no graphics acceleration, so WebGL is off; "
              "the game would run very slowly. To try anyway, start the client again with GAMECLIENT_WEBGL=on."};
  }
  return {};
}

RenderPlan ChooseRenderPlan(const os::RenderingFacts& facts, WebglChoice package) {
  RenderPlan plan;
  if (IsSoftwareGl(facts)) {
    // GL on the CPU (Mesa's llvmpipe): the DMA-BUF renderer through it costs about
    // twice the CPU per frame and 70 MiB more; the other knobs measured gave no more
    // (docs/RENDERING.md).
    plan.reason = SoftwareGlForced(facts) ? "software GL asked for (LIBGL_ALWAYS_SOFTWARE)" : "no GPU render node";
    SetUnlessUserSet(plan, facts.disableDmabuf, os::kDisableDmabufVariable);
  } else if (facts.nvidiaProprietary) {
    // Known blank views through the DMA-BUF renderer with this driver.
    plan.reason = "NVIDIA proprietary driver";
    SetUnlessUserSet(plan, facts.disableDmabuf, os::kDisableDmabufVariable);
  }
  if (Given(facts.acceleration)) plan.acceleration = ParseAcceleration(*facts.acceleration);
  if (Given(facts.webgl)) {
    plan.webglOff = ParseWebgl(*facts.webgl) ? WebglOff::No : WebglOff::Player;
  } else if (package != WebglChoice::Auto) {
    plan.webglOff = package == WebglChoice::On ? WebglOff::No : WebglOff::Package;
  } else {
    // Under software GL a 2D engine on WebGL draws a fraction of the frames it draws on
    // its canvas renderer; engines fall back to that when no context can be made.
    plan.webglOff = IsSoftwareGl(facts) ? WebglOff::SoftwareGl : WebglOff::No;
  }
  return plan;
}
