// The start-up rendering choice: what it sets for the machine it finds, and that a
// variable the user set always wins.
#include "../../../os/common/render_choice.h"

#include <gtest/gtest.h>

namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

os::RenderFacts Gpu() {
  os::RenderFacts facts;
  facts.hasRenderNode = true;
  return facts;
}

TEST(RenderChoiceTest, SetsWhatTheMachineCalls) {
  struct Case {
    const char* name;
    os::RenderFacts facts;
    Variables variables;
  };
  os::RenderFacts forced = Gpu();
  forced.softwareGlForced = true;
  os::RenderFacts nvidia = Gpu();
  nvidia.nvidiaProprietary = true;
  const Variables softwareGl = {{os::kDisableDmabufVariable, "1"}};
  const Case cases[] = {
      {"a GPU with an ordinary driver: WebKit's defaults", Gpu(), {}},
      {"no render node: GL would run on the CPU", os::RenderFacts{}, softwareGl},
      {"software GL asked for on a GPU machine", forced, softwareGl},
      {"NVIDIA proprietary: known blank views", nvidia, {{os::kDisableDmabufVariable, "1"}}},
  };
  for (const Case& c : cases) {
    const os::RenderPlan plan = os::ChooseRenderPlan(c.facts);
    EXPECT_EQ(plan.variables, c.variables) << c.name;
    EXPECT_EQ(plan.reason.empty(), c.variables.empty()) << c.name << ": a change says why";
    EXPECT_EQ(plan.acceleration, os::Acceleration::Default) << c.name;
  }
}

TEST(RenderChoiceTest, AVariableTheUserSetIsNeverTouched) {
  os::RenderFacts nvidia = Gpu();
  nvidia.nvidiaProprietary = true;
  for (os::RenderFacts facts : {os::RenderFacts{}, nvidia}) {  // both would set it
    facts.userSet = {os::kDisableDmabufVariable};
    EXPECT_TRUE(os::ChooseRenderPlan(facts).variables.empty());
  }
}

TEST(RenderChoiceTest, TheUsersAccelerationPolicyWins) {
  struct Case {
    const char* value;
    os::Acceleration expected;
  };
  const Case cases[] = {{"always", os::Acceleration::Always},
                        {"never", os::Acceleration::Never},
                        {"default", os::Acceleration::Default},
                        {"bogus", os::Acceleration::Default}};
  for (const bool gpu : {false, true}) {
    for (const Case& c : cases) {
      os::RenderFacts facts = gpu ? Gpu() : os::RenderFacts{};
      facts.userAcceleration = c.value;
      EXPECT_EQ(os::ChooseRenderPlan(facts).acceleration, c.expected) << c.value << " gpu " << gpu;
    }
  }
}

TEST(RenderChoiceTest, WebglStaysOnUnlessTheUserTurnsItOff) {
  struct Case {
    const char* value;
    bool webgl;
  };
  const Case cases[] = {{"", true},     {"on", true}, {"1", true},   {"bogus", true},
                        {"off", false}, {"0", false}, {"no", false}, {"false", false}};
  for (const bool gpu : {false, true}) {
    for (const Case& c : cases) {
      os::RenderFacts facts = gpu ? Gpu() : os::RenderFacts{};
      facts.userWebgl = c.value;
      EXPECT_EQ(os::ChooseRenderPlan(facts).webgl, c.webgl) << "'" << c.value << "' gpu " << gpu;
    }
  }
}

}  // namespace
