// The start-up choice of WebKit's DMA-BUF renderer.
#include "../../../os/common/render_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(RenderChoiceTest, OffWithoutAGpuOrWithNvidiaUnlessTheUserChose) {
  struct Case {
    os::RenderFacts facts;
    bool disable;
  };
  const Case cases[] = {
      {{false, true, false}, false},  // a GPU with an ordinary driver: WebKit's default
      {{false, false, false}, true},  // no GPU: software GL would cost more than it gives
      {{false, true, true}, true},    // NVIDIA proprietary: known blank views
      {{true, false, false}, false},  // the user's variable wins
      {{true, true, true}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(os::ShouldDisableDmabufRenderer(c.facts), c.disable)
        << c.facts.userChose << c.facts.hasRenderNode << c.facts.nvidiaProprietary;
  }
}

}  // namespace
