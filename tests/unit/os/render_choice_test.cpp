// The start-up rendering choice: what it sets for the machine it finds, and that a
// variable the user set always wins.
#include "../../../os/common/render_choice.h"

#include <gtest/gtest.h>

namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

// The baseline machine, with a render node and nothing else set. A default RenderFacts is its
// counterpart, the machine without a render node.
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
  // Keeps the render node, so the software GL result below can only come from the forced flag.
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
    // The plan's reason is filled exactly when it sets a variable, so the two must be empty or
    // non-empty together.
    EXPECT_EQ(plan.reason.empty(), c.variables.empty()) << c.name << ": a change says why";
    // None of these cases gives a user acceleration, so the machine alone must not move the policy
    // from Default.
    EXPECT_EQ(plan.acceleration, os::Acceleration::Default) << c.name;
  }
}

TEST(RenderChoiceTest, AVariableTheUserSetIsNeverTouched) {
  os::RenderFacts nvidia = Gpu();
  nvidia.nvidiaProprietary = true;
  // Taken by value because the elements of a braced list are const and the loop changes its copy.
  for (os::RenderFacts facts : {os::RenderFacts{}, nvidia}) {  // both would set it
    // Listing the variable's name is enough; the plan then leaves it out whatever the machine
    // calls for.
    facts.userSet = {os::kDisableDmabufVariable};
    EXPECT_TRUE(os::ChooseRenderPlan(facts).variables.empty());
  }
}

TEST(RenderChoiceTest, TheUsersAccelerationPolicyWins) {
  struct Case {
    const char* value;
    os::Acceleration expected;
  };
  // The last entry shows that an unknown word falls back to Default instead of failing.
  const Case cases[] = {{"always", os::Acceleration::Always},
                        {"never", os::Acceleration::Never},
                        {"default", os::Acceleration::Default},
                        {"bogus", os::Acceleration::Default}};
  // Runs on both kinds of machine, since the policy must not depend on whether GL runs in
  // software.
  for (const bool gpu : {false, true}) {
    for (const Case& c : cases) {
      os::RenderFacts facts = gpu ? Gpu() : os::RenderFacts{};
      facts.userAcceleration = c.value;
      EXPECT_EQ(os::ChooseRenderPlan(facts).acceleration, c.expected) << c.value << " gpu " << gpu;
    }
  }
}

TEST(RenderChoiceTest, WebglFollowsThePlayerThenThePackageThenTheMachine) {
  using os::WebglChoice;
  using os::WebglOff;
  struct Case {
    const char* name;
    bool gpu;
    WebglChoice package;
    const char* player;  // GAMECLIENT_WEBGL, "" when not set
    bool webgl;
    WebglOff why;
  };
  // Each layer is tried against the one below it. A player's value decides first, then a package
  // choice of On or Off, and Auto leaves it to the machine. For example, with no GPU and a package
  // set to On, the player's "off" still gives false with the reason Player. A non-empty value
  // counts as on unless it is an off word, so "bogus" offers WebGL even under software GL.
  const Case cases[] = {
      {"auto on a GPU: offered", true, WebglChoice::Auto, "", true, WebglOff::No},
      {"auto under software GL: withheld", false, WebglChoice::Auto, "", false, WebglOff::SoftwareGl},
      {"a 3D game's package under software GL", false, WebglChoice::On, "", true, WebglOff::No},
      {"the package turns it off on a GPU", true, WebglChoice::Off, "", false, WebglOff::Package},
      {"the player turns it on over auto", false, WebglChoice::Auto, "on", true, WebglOff::No},
      {"the player turns it on over the package", true, WebglChoice::Off, "1", true, WebglOff::No},
      {"the player turns it off over the package", false, WebglChoice::On, "off", false, WebglOff::Player},
      {"the player's other off words", true, WebglChoice::Auto, "false", false, WebglOff::Player},
      {"a value the player set that is no off word", false, WebglChoice::Auto, "bogus", true, WebglOff::No},
  };
  for (const Case& c : cases) {
    os::RenderFacts facts = c.gpu ? Gpu() : os::RenderFacts{};
    facts.packageWebgl = c.package;
    // An empty string means that the player expressed no choice, which lets the package or the
    // machine decide.
    facts.userWebgl = c.player;
    const os::RenderPlan plan = os::ChooseRenderPlan(facts);
    EXPECT_EQ(plan.webgl(), c.webgl) << c.name;
    // The reason names the layer that withheld WebGL, and is No whenever WebGL is offered,
    // whichever layer allowed it.
    EXPECT_EQ(plan.webglOff, c.why) << c.name;
  }
}

TEST(RenderChoiceTest, TheNoticeSaysWhoWithheldWebglInBothLanguages) {
  // With nothing withheld there is nothing to tell the player, so the notice has no lines at all.
  EXPECT_TRUE(os::WebglNotice(os::WebglOff::No).empty());
  struct Case {
    os::WebglOff why;
    const char* names;  // what the English line must name
  };
  // The English line must point at what decided. For software GL that includes the full setting
  // that turns WebGL on, because there the player can override the machine's choice.
  const Case cases[] = {{os::WebglOff::Player, "GAMECLIENT_WEBGL"},
                        {os::WebglOff::Package, "configuration package"},
                        {os::WebglOff::SoftwareGl, "GAMECLIENT_WEBGL=on"}};
  for (const Case& c : cases) {
    const std::vector<std::string> lines = os::WebglNotice(c.why);
    // Must be fatal, because the checks below index both lines: the Chinese one first, then the
    // English one.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("需要 WebGL"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("needs WebGL"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(c.names), std::string::npos) << lines[1];
  }
}

}  // namespace
