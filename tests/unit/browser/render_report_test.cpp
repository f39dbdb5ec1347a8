// The rendering choice in words: `gameclient --rendering`'s lines and start-up's lines
// on standard error, word for word (operators and scripts read them).
#include "browser/render_report.h"

#include <gtest/gtest.h>

namespace {

// Compares hand-built render plans with the three texts made from them: the full description, the
// start-up line for variables and the start-up line for withheld WebGL. Each table row keeps its
// plan beside the three expected strings, so one loop checks them all and names the row that
// fails. No plan comes from probing a machine, so the results do not depend on the GPU of the host
// that runs them.
RenderPlan Plan(const char* reason, os::EnvironmentVariables variables, os::Acceleration acceleration,
                WebglOff webglOff) {
  RenderPlan plan;
  plan.reason = reason;
  plan.variables = std::move(variables);
  plan.acceleration = acceleration;
  plan.webglOff = webglOff;
  return plan;
}

struct Case {
  const char* name;
  RenderPlan plan;
  // An empty reason reads as "GPU rendering" here. Each variable gets its own NAME=value line
  // between the machine line and the two GAMECLIENT lines.
  const char* described;  // --rendering
  // Empty whenever the plan sets no variables, even if it has a reason, as in the third row.
  const char* variablesLine;
  // Filled only for WebglOff::SoftwareGl. Player and Package also describe WebGL as off, yet
  // expect no line here.
  const char* webglLine;
};

TEST(RenderReportTest, SaysWhatWasChosenAndWhy) {
  const os::EnvironmentVariables dmabufOff = {{"WEBKIT_DISABLE_DMABUF_RENDERER", "1"}};
  const Case cases[] = {
      {"a GPU: nothing set", Plan("", {}, os::Acceleration::Default, WebglOff::No),
       "machine: GPU rendering\nGAMECLIENT_HARDWARE_ACCELERATION=default\nGAMECLIENT_WEBGL=on\n", "", ""},
      {"no render node", Plan("no GPU render node", dmabufOff, os::Acceleration::Default, WebglOff::SoftwareGl),
       "machine: no GPU render node\nWEBKIT_DISABLE_DMABUF_RENDERER=1\nGAMECLIENT_HARDWARE_ACCELERATION=default\n"
       "GAMECLIENT_WEBGL=off\n",
       "rendering: no GPU render node; set WEBKIT_DISABLE_DMABUF_RENDERER=1 (a value you set is kept)\n",
       "rendering: pages get no WebGL under software GL, so 2D engines draw on their canvas (the package's "
       "webgl=on or GAMECLIENT_WEBGL=on offers it)\n"},
      {"the user's variables kept", Plan("no GPU render node", {}, os::Acceleration::Never, WebglOff::Player),
       "machine: no GPU render node\nGAMECLIENT_HARDWARE_ACCELERATION=never\nGAMECLIENT_WEBGL=off\n", "", ""},
      {"NVIDIA, always", Plan("NVIDIA proprietary driver", dmabufOff, os::Acceleration::Always, WebglOff::Package),
       "machine: NVIDIA proprietary driver\nWEBKIT_DISABLE_DMABUF_RENDERER=1\nGAMECLIENT_HARDWARE_ACCELERATION=always\n"
       "GAMECLIENT_WEBGL=off\n",
       "rendering: NVIDIA proprietary driver; set WEBKIT_DISABLE_DMABUF_RENDERER=1 (a value you set is kept)\n", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribeRenderPlan(c.plan), c.described) << c.name;
    EXPECT_EQ(VariablesSetLine(c.plan), c.variablesLine) << c.name;
    EXPECT_EQ(WebglWithheldLine(c.plan), c.webglLine) << c.name;
  }
}

}  // namespace
