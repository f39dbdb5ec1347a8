// The start-up rendering choice: what it sets for the machine it finds, that a variable
// the user set always wins, and who decides WebGL.
#include "browser/render_choice.h"

#include <gtest/gtest.h>

namespace {

using Variables = os::EnvironmentVariables;

// The facts of an ordinary GPU machine. Default facts have no render node and so describe a
// machine where GL runs on the CPU.
os::RenderingFacts Gpu() {
  os::RenderingFacts facts;
  facts.hasRenderNode = true;
  return facts;
}

// Works on its own copy, so the facts passed in can be reused by other cases.
os::RenderingFacts WithSoftwareGl(os::RenderingFacts facts, const char* value) {
  facts.softwareGl = value;
  return facts;
}

TEST(RenderChoiceTest, SetsWhatTheMachineCalls) {
  struct Case {
    const char* name;
    os::RenderingFacts facts;
    Variables variables;
    const char* reason;
  };
  os::RenderingFacts nvidia = Gpu();
  nvidia.nvidiaProprietary = true;
  // The only variable the choice sets in these cases; the reasons differ, the remedy is the same.
  const Variables dmabufOff = {{os::kDisableDmabufVariable, "1"}};
  // Where two reasons apply, the request for software GL is the one reported: with "true" and no
  // render node, the reason is not the missing node. "0" and an empty value count as no request,
  // so a GPU machine keeps its defaults with an empty reason.
  const Case cases[] = {
      {"a GPU with an ordinary driver: WebKit's defaults", Gpu(), {}, ""},
      {"no render node: GL would run on the CPU", os::RenderingFacts{}, dmabufOff, "no GPU render node"},
      {"software GL asked for on a GPU machine", WithSoftwareGl(Gpu(), "1"), dmabufOff,
       "software GL asked for (LIBGL_ALWAYS_SOFTWARE)"},
      {"software GL asked for without a render node", WithSoftwareGl({}, "true"), dmabufOff,
       "software GL asked for (LIBGL_ALWAYS_SOFTWARE)"},
      {"LIBGL_ALWAYS_SOFTWARE=0 asks for nothing", WithSoftwareGl(Gpu(), "0"), {}, ""},
      {"LIBGL_ALWAYS_SOFTWARE empty asks for nothing", WithSoftwareGl(Gpu(), ""), {}, ""},
      {"NVIDIA proprietary: known blank views", nvidia, dmabufOff, "NVIDIA proprietary driver"},
  };
  for (const Case& c : cases) {
    const RenderPlan plan = ChooseRenderPlan(c.facts, WebglChoice::Auto);
    EXPECT_EQ(plan.variables, c.variables) << c.name;
    EXPECT_EQ(plan.reason, c.reason) << c.name;
    // The workaround goes through the environment alone; the acceleration policy stays as it was.
    EXPECT_EQ(plan.acceleration, os::Acceleration::Default) << c.name;
  }
}

TEST(RenderChoiceTest, AVariableTheUserSetIsNeverTouched) {
  os::RenderingFacts nvidia = Gpu();
  nvidia.nvidiaProprietary = true;
  // Left unset, the variable would be set to 1 on both machines, so an empty result can only come
  // from the user's own value.
  for (os::RenderingFacts facts : {os::RenderingFacts{}, nvidia}) {  // both would set it
    // Being set is what counts, not the value: "0" and even an empty string keep the choice from
    // adding its own.
    for (const char* value : {"0", "1", ""}) {
      facts.disableDmabuf = value;
      EXPECT_TRUE(ChooseRenderPlan(facts, WebglChoice::Auto).variables.empty()) << "set to '" << value << "'";
    }
  }
}

TEST(RenderChoiceTest, TheUsersAccelerationPolicyWins) {
  struct Case {
    const char* value;
    os::Acceleration expected;
  };
  // Unknown words and an empty value fall back to Default instead of failing.
  const Case cases[] = {{"always", os::Acceleration::Always},
                        {"never", os::Acceleration::Never},
                        {"default", os::Acceleration::Default},
                        {"bogus", os::Acceleration::Default},
                        {"", os::Acceleration::Default}};
  // The result must be the same with and without a GPU, since the policy does not depend on the
  // machine.
  for (const bool gpu : {false, true}) {
    for (const Case& c : cases) {
      os::RenderingFacts facts = gpu ? Gpu() : os::RenderingFacts{};
      facts.acceleration = c.value;
      const RenderPlan plan = ChooseRenderPlan(facts, WebglChoice::Auto);
      EXPECT_EQ(plan.acceleration, c.expected) << c.value << " gpu " << gpu;
      // The views are created from views(), so the decision has to arrive there too and not only
      // in the plan.
      EXPECT_EQ(plan.views().acceleration, c.expected) << c.value << " gpu " << gpu;
    }
  }
}

TEST(RenderChoiceTest, WebglFollowsThePlayerThenThePackageThenTheMachine) {
  struct Case {
    const char* name;
    bool gpu;
    WebglChoice package;
    std::optional<std::string> player;  // GAMECLIENT_WEBGL
    bool webgl;
    WebglOff why;
  };
  // The first party with an opinion decides. With no GPU and a package that says On, the player's
  // "off" still withholds WebGL and is named as the reason. Without a player value that package
  // gets WebGL even under software GL, and Auto leaves it to the machine. A non-empty player value
  // that is no off word, such as "bogus", turns it on, while an empty one counts as unset.
  const Case cases[] = {
      {"auto on a GPU: offered", true, WebglChoice::Auto, std::nullopt, true, WebglOff::No},
      {"auto under software GL: withheld", false, WebglChoice::Auto, std::nullopt, false, WebglOff::SoftwareGl},
      {"a 3D game's package under software GL", false, WebglChoice::On, std::nullopt, true, WebglOff::No},
      {"the package turns it off on a GPU", true, WebglChoice::Off, std::nullopt, false, WebglOff::Package},
      {"the player turns it on over auto", false, WebglChoice::Auto, "on", true, WebglOff::No},
      {"the player turns it on over the package", true, WebglChoice::Off, "1", true, WebglOff::No},
      {"the player turns it off over the package", false, WebglChoice::On, "off", false, WebglOff::Player},
      {"the player's other off words", true, WebglChoice::Auto, "false", false, WebglOff::Player},
      {"a value the player set that is no off word", false, WebglChoice::Auto, "bogus", true, WebglOff::No},
      {"an empty value leaves it to the package", true, WebglChoice::Off, "", false, WebglOff::Package},
  };
  for (const Case& c : cases) {
    os::RenderingFacts facts = c.gpu ? Gpu() : os::RenderingFacts{};
    facts.webgl = c.player;
    const RenderPlan plan = ChooseRenderPlan(facts, c.package);
    EXPECT_EQ(plan.webgl(), c.webgl) << c.name;
    EXPECT_EQ(plan.views().webgl, c.webgl) << c.name;
    // The reason is No exactly when WebGL is offered; otherwise it names who withheld it, which
    // the notice text relies on.
    EXPECT_EQ(plan.webglOff, c.why) << c.name;
  }
}

TEST(RenderChoiceTest, TheNoticeSaysWhoWithheldWebglInBothLanguages) {
  // Nothing was withheld, so there is nothing to tell the player.
  EXPECT_TRUE(WebglNotice(WebglOff::No).empty());
  struct Case {
    WebglOff why;
    const char* names;  // what the English line must name
  };
  // Each line has to point to where the decision can be changed. Under software GL that is the
  // setting that turns WebGL on, complete with its value.
  const Case cases[] = {{WebglOff::Player, "GAMECLIENT_WEBGL"},
                        {WebglOff::Package, "configuration package"},
                        {WebglOff::SoftwareGl, "GAMECLIENT_WEBGL=on"}};
  for (const Case& c : cases) {
    const std::vector<std::string> lines = WebglNotice(c.why);
    // Stops here on a wrong count, because the checks below index both lines: the Chinese one
    // first, then the English one.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("需要 WebGL"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("needs WebGL"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(c.names), std::string::npos) << lines[1];
  }
}

}  // namespace
