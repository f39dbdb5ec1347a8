// The skin button's hover and press tracking, as pointer sequences on the offscreen
// layer and the clicks each one gives.
#include <string>
#include <vector>

#include "skin_button_fixture.h"

namespace skin_test {
namespace {

using namespace os::offscreen;

// Replays short sequences of pointer and focus steps and records after each step whether the
// button looks pushed. Each PressCase row holds the steps, the trace they should leave and the
// number of commands; Run turns a step into a call on the offscreen layer, and one parameterised
// test compares the results. The separate tests after the table cover what a trace can't show: the
// hover picture, the leave notification, a disabled button, and a button destroyed by its own
// command.
enum Step { In, Out, Off, Press, Release, DoubleClick, FocusElsewhere };

// pushedTrace needs exactly one character for each step. The name becomes part of the test's name,
// so it may hold only letters, digits and underscores.
struct PressCase {
  const char* name;
  std::vector<Step> steps;
  std::string pushedTrace;  // after each step: 'P' pushed, '.' not
  int clicks;
};

class SkinButtonPress : public SkinButtonTest, public testing::WithParamInterface<PressCase> {
 protected:
  // Out leaves the pointer on the owner, while Off puts it where there is no window; a held press
  // has to follow the pointer in both cases.
  void Run(Step step) {
    switch (step) {
      case In: MoveMouse(kInside); break;
      case Out: MoveMouse(kOnOwner); break;
      case Off: MoveMouse(kOffWindows); break;
      case Press: PressLeft(); break;
      case Release: ReleaseLeft(); break;
      case DoubleClick: DoubleClickLeft(); break;
      case FocusElsewhere: other.SetFocus(); break;
    }
  }
  os::Window other;  // another control that can take the focus
};

TEST_P(SkinButtonPress, GivesTheClicksOfItsSequence) {
  // The second control covers (150, 80) to (170, 100) in the owner, clear of the button and of the
  // points the steps use, so it takes part only through the focus.
  ASSERT_TRUE(other.CreateChild(owner, os::Rect::FromXYWH(150, 80, 20, 20), 300));
  GiveSolidPictures();
  std::string trace;
  for (Step step : GetParam().steps) {
    Run(step);
    trace += button.IsPushed() ? 'P' : '.';
  }
  EXPECT_EQ(trace, GetParam().pushedTrace);
  // Round brackets make a vector of that many copies of kId: two clicks give {185, 185}, none
  // gives an empty vector.
  EXPECT_EQ(owner.commands, std::vector<int>(static_cast<std::size_t>(GetParam().clicks), kId));
  // Whatever happened, once the mouse button is up the button is idle and drawn normal.
  EXPECT_FALSE(button.IsTracking());
  EXPECT_FALSE(button.HasCapture());
  EXPECT_NE(ButtonPixel(1, 1), Opaque(kPushed));
}

// Leaving with the mouse button held only lifts the look, and coming back pushes it again, so
// ".P.P." still ends in a click. A release outside or a loss of focus ends the press for good: a
// later release gives nothing until there is a new press.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SkinButtonPress,
    testing::Values(
        PressCase{"press_release_inside", {In, Press, Release}, ".P.", 1},
        PressCase{"release_outside", {In, Press, Out, Release}, ".P..", 0},
        PressCase{"release_off_every_window", {In, Press, Off, Release}, ".P..", 0},
        PressCase{"out_and_back_in", {In, Press, Out, In, Release}, ".P.P.", 1},
        PressCase{"out_in_out", {In, Press, Out, In, Out, Release}, ".P.P..", 0},
        PressCase{"release_outside_then_again_inside", {In, Press, Out, Release, In, Release}, ".P....", 0},
        PressCase{"double_click_is_two_presses", {In, Press, Release, DoubleClick, Release}, ".P.P.", 2},
        PressCase{"two_clicks", {In, Press, Release, Press, Release}, ".P.P.", 2},
        PressCase{"focus_lost_while_pressed", {In, Press, FocusElsewhere, Release}, ".P..", 0},
        PressCase{"focus_lost_then_new_press", {In, Press, FocusElsewhere, Release, Press, Release}, ".P..P.", 1},
        PressCase{"press_on_owner_release_inside", {Out, Press, In, Release}, "....", 0},
        PressCase{"hover_only", {In, Out, In, Off}, "....", 0}),
    [](const testing::TestParamInfo<PressCase>& param) { return std::string(param.param.name); });

TEST_F(SkinButtonTest, HoverShowsTheHoverPictureUntilThePointerLeaves) {
  GiveSolidPictures();
  MoveMouse(kInside);
  EXPECT_TRUE(button.IsHovering());
  EXPECT_TRUE(IsLeaveArmed(button));
  EXPECT_EQ(ButtonPixel(1, 1), Opaque(kHover));
  MoveMouse(kOnOwner);
  EXPECT_FALSE(button.IsHovering());
  EXPECT_EQ(ButtonPixel(1, 1), Opaque(kNormal));
}

TEST_F(SkinButtonTest, PressEndsHoverAndTheNextMoveArmsItAgain) {
  GiveSolidPictures();
  MoveMouse(kInside);
  PressLeft();
  EXPECT_FALSE(button.IsHovering());
  EXPECT_FALSE(IsLeaveArmed(button)) << "the leave notification is cancelled by the press";
  EXPECT_TRUE(button.HasCapture());
  ReleaseLeft();
  EXPECT_FALSE(button.IsHovering());
  // The release leaves the pointer on the button without bringing hover back; it takes another
  // move, here by one pixel.
  MoveMouse({kInside.x + 1, kInside.y});
  EXPECT_TRUE(button.IsHovering());
  EXPECT_EQ(ButtonPixel(1, 1), Opaque(kHover));
}

TEST_F(SkinButtonTest, DisabledButtonTakesNoPress) {
  GiveSolidPictures();
  button.Enable(false);
  MoveMouse(kInside);
  // On an enabled button the same three steps give one command.
  PressLeft();
  ReleaseLeft();
  EXPECT_TRUE(owner.commands.empty());
  EXPECT_FALSE(button.IsPushed());
}

TEST_F(SkinButtonTest, OwnerMayDestroyTheButtonInItsCommand) {
  auto temporary = std::make_unique<CxSkinButton>();
  ASSERT_TRUE(temporary->Create("x", CxSkinButton::kStyleVisible, os::Rect::FromXYWH(150, 80, 20, 20), &owner, 190));
  temporary->SetLink("https://example.com/");
  owner.onCommand = [&](int id) {
    // The button is destroyed while its own release handling is still running, so that code must
    // not touch the object once the command has been sent. The link set above makes the address
    // part run first as well.
    if (id == 190) temporary.reset();
  };
  // The temporary button starts at (250, 180) on the screen, so this point lies 5 pixels inside
  // it.
  MoveMouse({255, 185});
  PressLeft();
  ReleaseLeft();
  EXPECT_EQ(owner.commands, std::vector<int>{190});
  EXPECT_EQ(temporary, nullptr);
}

}  // namespace
}  // namespace skin_test
