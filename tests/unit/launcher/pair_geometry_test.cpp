#include "launcher/pair_geometry.h"

#include <gtest/gtest.h>

namespace {

using launcher::ClampMoving;
const os::Rect kArea{100, 40, 1600, 860};  // panels on the left and at the top

TEST(Centre, CentresOnTheWorkAreaTruncatingTowardsZero) {
  EXPECT_EQ(launcher::CentreOnWorkArea({801, 501}, kArea), (os::Point{100 + 349, 40 + 159}));
  EXPECT_EQ(launcher::CentreOnWorkArea({800, 500}, {0, 0, 1600, 900}), (os::Point{400, 200}));
  // Larger than the area: starts before it, by half the difference rounded towards 0.
  EXPECT_EQ(launcher::CentreOnWorkArea({1603, 900}, {0, 0, 1600, 900}), (os::Point{-1, 0}));
}

struct ClampCase {
  const char* what;
  os::Rect proposed;
  os::Rect expected;
};

class Clamp : public testing::TestWithParam<ClampCase> {};

TEST_P(Clamp, KeepsThePairInsideTheWorkArea) {
  EXPECT_EQ(ClampMoving(GetParam().proposed, kArea), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, Clamp,
    testing::Values(
        ClampCase{"inside", os::Rect::FromXYWH(300, 200, 400, 300), os::Rect::FromXYWH(300, 200, 400, 300)},
        // Left and top snap to the screen's 0, not to the work area's edge.
        ClampCase{"left", os::Rect::FromXYWH(90, 200, 400, 300), os::Rect::FromXYWH(0, 200, 400, 300)},
        ClampCase{"at left", os::Rect::FromXYWH(100, 200, 400, 300), os::Rect::FromXYWH(0, 200, 400, 300)},
        ClampCase{"top", os::Rect::FromXYWH(300, 10, 400, 300), os::Rect::FromXYWH(300, 0, 400, 300)},
        ClampCase{"right", os::Rect::FromXYWH(1250, 200, 400, 300), os::Rect::FromXYWH(1200, 200, 400, 300)},
        ClampCase{"at right", os::Rect::FromXYWH(1200, 200, 400, 300), os::Rect::FromXYWH(1200, 200, 400, 300)},
        ClampCase{"bottom", os::Rect::FromXYWH(300, 700, 400, 300), os::Rect::FromXYWH(300, 560, 400, 300)},
        ClampCase{"top left", os::Rect::FromXYWH(-50, -50, 400, 300), os::Rect::FromXYWH(0, 0, 400, 300)},
        ClampCase{"bottom right", os::Rect::FromXYWH(1500, 800, 400, 300),
                  os::Rect::FromXYWH(1200, 560, 400, 300)},
        // As wide as the area and past neither edge on the left: the right rule applies.
        ClampCase{"too wide", os::Rect::FromXYWH(101, 200, 1600, 300), os::Rect::FromXYWH(0, 200, 1600, 300)}));

}  // namespace
