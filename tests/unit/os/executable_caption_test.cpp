// The caption of the client's own questions, made from the executable's path.
#include <gtest/gtest.h>

#include "os/application.h"

namespace {

TEST(ExecutableCaption, IsTheFileNameWithoutItsLastExtension) {
  EXPECT_EQ(os::CaptionFromPath("/opt/game/client.bin"), "client");
  EXPECT_EQ(os::CaptionFromPath("/opt/game/lc_client"), "lc_client");
  EXPECT_EQ(os::CaptionFromPath("/opt/game/my.client.x"), "my.client");
  EXPECT_EQ(os::CaptionFromPath("/opt/v1.2/client"), "client");
}

}  // namespace
