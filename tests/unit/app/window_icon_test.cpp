// The window icon the client ships as PNG bytes is the icon its code draws.
#include <gtest/gtest.h>

#include "app/application_icon.h"
#include "os/offscreen.h"

TEST(WindowIcon, EmbeddedPngIsTheDrawnIcon) {
  os::offscreen::Reset();
  const auto png = ApplicationIconPng();
  const auto shipped = os::Picture::DecodePng(png.data(), png.size());
  const auto drawn = DrawApplicationIcon(kWindowIconSize);
  ASSERT_TRUE(shipped && drawn);
  ASSERT_EQ(shipped->Width(), kWindowIconSize);
  ASSERT_EQ(shipped->Height(), kWindowIconSize);
  int differing = 0;
  for (int y = 0; y < kWindowIconSize; ++y)
    for (int x = 0; x < kWindowIconSize; ++x) differing += shipped->PixelAt(x, y) != drawn->PixelAt(x, y);
  EXPECT_EQ(differing, 0);
}
