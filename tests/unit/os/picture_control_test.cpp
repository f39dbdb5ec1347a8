// The static picture control: its picture at its top-left corner, unscaled and copied as
// is, and pointer input passed on to its parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/offscreen.h"
#include "os/picture_control.h"

namespace {

// Paints itself green so that a render shows wherever the control leaves it uncovered, and logs
// each pointer event with the position it received, so a test can check order and coordinates
// together.
class Parent : public os::Window {
 public:
  std::vector<std::string> events;
  void OnPaint(os::Canvas& canvas) override { canvas.FillRect(GetClientRect(), os::Rgb(0, 200, 0)); }
  void OnLButtonDown(os::Point p, unsigned) override { events.push_back("down " + Str(p)); }
  void OnLButtonUp(os::Point p, unsigned) override { events.push_back("up " + Str(p)); }
  void OnMouseMove(os::Point p, unsigned) override { events.push_back("move " + Str(p)); }
  static std::string Str(os::Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
};

class PictureControlTest : public testing::Test {
 protected:
  // The parent's origin is (50, 50) on the screen and the control's is (10, 20) inside it, so the
  // control starts at screen (60, 70). A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    os::offscreen::Reset();
    ASSERT_TRUE(parent.CreateTopLevel(nullptr, os::Rect::FromXYWH(50, 50, 100, 80)));
    parent.Show();
    ASSERT_TRUE(logo.CreateChild(parent, os::Rect::FromXYWH(10, 20, 30, 20), 300));
  }
  // Declared before the control so that C++ destroys the child first, while its parent still
  // exists.
  Parent parent;
  os::PictureControl logo;
};

TEST_F(PictureControlTest, ShowsItsPictureUnscaledAtItsTopLeft) {
  auto picture = os::Picture::Create(12, 6);
  {
    os::Canvas canvas(*picture);
    canvas.FillRect({0, 0, 12, 6}, os::Rgb(200, 0, 0));
    canvas.FillRect({0, 0, 6, 3}, os::Rgb(0, 0, 200));
  }
  logo.SetPicture(std::move(picture));
  auto screen = os::offscreen::Render(parent);
  // Positions are relative to the parent, without its screen offset. The 12 by 6 picture covers x
  // 10 to 21 and y 20 to 25, with blue in x 10 to 15 and y 20 to 22; 200 is 0xC8. Thus (16, 20) is
  // the first red column and (21, 25) the last corner, which scaling would shift.
  EXPECT_EQ(screen->PixelAt(10, 20), 0xFF0000C8u);
  EXPECT_EQ(screen->PixelAt(16, 20), 0xFFC80000u);
  EXPECT_EQ(screen->PixelAt(21, 25), 0xFFC80000u);
  // Still inside the 30 by 20 control, but just past the picture.
  EXPECT_EQ(screen->PixelAt(22, 20), 0xFF00C800u) << "right of the picture: the parent";
  EXPECT_EQ(screen->PixelAt(10, 26), 0xFF00C800u) << "below the picture: the parent";

  logo.SetPicture(nullptr);
  EXPECT_EQ(logo.GetPicture(), nullptr);
  EXPECT_EQ(os::offscreen::Render(parent)->PixelAt(10, 20), 0xFF00C800u);
}

TEST_F(PictureControlTest, PointerInputReachesTheParentInItsCoordinates) {
  // The press and release below carry no position of their own and happen where this move left the
  // pointer.
  os::offscreen::MoveMouse({65, 75});  // (5, 5) in the logo, (15, 25) in the parent
  os::offscreen::PressLeft();
  os::offscreen::ReleaseLeft();
  EXPECT_EQ(parent.events, (std::vector<std::string>{"move 15,25", "down 15,25", "up 15,25"}));
}

}  // namespace
