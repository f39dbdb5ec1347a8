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
  if (!facts.userWebgl.empty()) {
    plan.webglOff = ParseWebgl(facts.userWebgl) ? WebglOff::No : WebglOff::Player;
  } else if (facts.packageWebgl != WebglChoice::Auto) {
    plan.webglOff = facts.packageWebgl == WebglChoice::On ? WebglOff::No : WebglOff::Package;
  } else {
    // Under software GL a 2D engine on WebGL draws a fraction of the frames it draws on
    // its canvas renderer; engines fall back to that when no context can be made.
    plan.webglOff = IsSoftwareGl(facts) ? WebglOff::SoftwareGl : WebglOff::No;
  }
  return plan;
}

}  // namespace os
