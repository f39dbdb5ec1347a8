// Skin buttons on a real GTK window under X, pressed with real pointer events (xdotool):
// the looks a player sees, checked on screenshots, and the click commands the window
// receives, read from the program's output.
#include <gtest/gtest.h>

#include <string>

#include "e2e/child_process.h"
#include "e2e/screenshot.h"
#include "e2e/x_display.h"
#include "os/types.h"

namespace {

using namespace std::chrono_literals;

// The window's layout (see button_window.cpp).
constexpr os::Point kClose{20, 20};  // button 185, 120x40
constexpr os::Point kOther{200, 20};  // button 186, 120x40
constexpr os::Point kBackground{200, 150};
constexpr os::Colour kWindowGrey = os::Rgb(40, 40, 40);
constexpr os::Colour kCloseNormal = os::Rgb(0, 0, 200);
constexpr os::Colour kClosePushed = os::Rgb(200, 0, 0);
constexpr os::Colour kCloseHover = os::Rgb(200, 200, 0);

os::Colour ScreenColour(const os::Picture& shot, os::Point p) {
  const std::uint32_t argb = shot.StraightPixelAt(p.x, p.y);
  return os::Rgb(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                 static_cast<int>(argb & 0xFF));
}

class ButtonWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    if (!e2e::HasDisplay(&reason)) GTEST_SKIP() << reason;
    ASSERT_TRUE(m_program.Start({BUTTON_WINDOW_PROGRAM, "120"}));
    ASSERT_TRUE(m_program.WaitForLine("painted", 30s)) << "the window was never drawn";
    const auto id = e2e::WaitForWindow("^lc-e2e-button-window$", 30s);
    ASSERT_TRUE(id) << "the window was never mapped";
    m_windowId = *id;
    const auto geometry = e2e::WindowGeometry(*id);
    ASSERT_TRUE(geometry);
    m_origin = geometry->TopLeft();
    ASSERT_TRUE(e2e::MovePointer(At(kBackground)));
    ExpectLook(Close(10, 10), kCloseNormal, "the close button's normal picture");
  }

  os::Point At(os::Point client) const { return {m_origin.x + client.x, m_origin.y + client.y}; }
  // A point of the close button (button coordinates), on the screen.
  os::Point Close(int x, int y) const { return At({kClose.x + x, kClose.y + y}); }
  os::Point Other(int x, int y) const { return At({kOther.x + x, kOther.y + y}); }

  void ExpectLook(os::Point screen, os::Colour colour, const char* what) {
    std::unique_ptr<os::Picture> last;
    const bool seen = e2e::WaitForScreen([&](const os::Picture& shot) { return ScreenColour(shot, screen) == colour; },
                                         15s, &last);
    EXPECT_TRUE(seen) << what << ": at " << screen.x << "," << screen.y << " the screen shows colour "
                      << (last ? ScreenColour(*last, screen) : 0u) << ", expected " << colour;
  }

  void ClickAt(os::Point screen, int count = 1) {
    ASSERT_TRUE(e2e::MovePointer(screen));
    ASSERT_TRUE(e2e::Click(1, count));
  }

  // The next command the window reports.
  std::string NextCommand() { return m_program.ReadLine(20s).value_or("(none within the deadline)"); }

  e2e::ChildProcess m_program;
  std::string m_windowId;
  os::Point m_origin;
};

TEST_F(ButtonWindowTest, HoverShowsTheHoverPictureAndLeavingRestoresTheNormalOne) {
  ASSERT_TRUE(e2e::MovePointer(Close(60, 5)));
  ExpectLook(Close(10, 10), kCloseHover, "hovered");
  ASSERT_TRUE(e2e::MovePointer(At(kBackground)));
  ExpectLook(Close(10, 10), kCloseNormal, "after the pointer left");
}

TEST_F(ButtonWindowTest, PressMoveOutAndReleaseOutsideGivesNoClick) {
  ASSERT_TRUE(e2e::MovePointer(Close(60, 5)));
  ASSERT_TRUE(e2e::PressButton());
  ExpectLook(Close(10, 10), kClosePushed, "pressed");
  ASSERT_TRUE(e2e::MovePointer(At(kBackground)));
  ExpectLook(Close(10, 10), kCloseNormal, "held with the pointer outside");
  ASSERT_TRUE(e2e::ReleaseButton());
  // The release ended the press: back over the button the look is the hover one, where
  // a press still held would show pushed again.
  ASSERT_TRUE(e2e::MovePointer(Close(60, 5)));
  ExpectLook(Close(10, 10), kCloseHover, "back over it after the release outside");
  // Input is handled in order: had the release clicked, its command would come first.
  ClickAt(Other(60, 30));
  EXPECT_EQ(NextCommand(), "command 186");
}

TEST_F(ButtonWindowTest, PressAndReleaseInsideGivesOneClick) {
  ClickAt(Close(60, 5));
  EXPECT_EQ(NextCommand(), "command 185");
  ClickAt(Other(60, 30));
  EXPECT_EQ(NextCommand(), "command 186") << "one click, one command";
}

TEST_F(ButtonWindowTest, MovingBackInBeforeTheReleaseClicks) {
  ASSERT_TRUE(e2e::MovePointer(Close(60, 5)));
  ASSERT_TRUE(e2e::PressButton());
  ASSERT_TRUE(e2e::MovePointer(At(kBackground)));
  ExpectLook(Close(10, 10), kCloseNormal, "held with the pointer outside");
  ASSERT_TRUE(e2e::MovePointer(Close(100, 30)));
  ExpectLook(Close(10, 10), kClosePushed, "held with the pointer back inside");
  ASSERT_TRUE(e2e::ReleaseButton());
  EXPECT_EQ(NextCommand(), "command 185");
}

TEST_F(ButtonWindowTest, DoubleClickGivesTwoClicks) {
  ClickAt(Close(60, 5), 2);
  EXPECT_EQ(NextCommand(), "command 185");
  EXPECT_EQ(NextCommand(), "command 185");
  ClickAt(Other(60, 30));
  EXPECT_EQ(NextCommand(), "command 186") << "exactly two clicks for a double click";
}

TEST_F(ButtonWindowTest, AnotherProgramsWindowOverTheButtonHidesItFromThePointer) {
  // xlogo, another X client, over the close button's right half.
  e2e::ChildProcess cover;
  const os::Point coverAt = Close(60, -10);
  ASSERT_TRUE(cover.Start({"xlogo", "-title", "lc-e2e-cover", "-geometry",
                           "80x60+" + std::to_string(coverAt.x) + "+" + std::to_string(coverAt.y)}));
  const auto coverId = e2e::WaitForWindow("^lc-e2e-cover$", 30s);
  ASSERT_TRUE(coverId) << "the covering window was never mapped";
  const auto coverRect = e2e::WindowGeometry(*coverId);
  ASSERT_TRUE(coverRect && coverRect->Contains(Close(100, 20))) << "the covering window is not where it was put";
  // The keyboard stays with our window, as a desktop keeps it where the player clicked
  // (with no window manager it would follow the pointer, and losing it ends a press).
  ASSERT_TRUE(e2e::Xdotool({"windowfocus", "--sync", m_windowId}));

  ASSERT_TRUE(e2e::MovePointer(Close(30, 20)));
  ASSERT_TRUE(e2e::PressButton());
  ExpectLook(Close(10, 10), kClosePushed, "pressed on its uncovered half");
  ASSERT_TRUE(e2e::MovePointer(Close(100, 20)));
  ExpectLook(Close(10, 10), kCloseNormal, "held with the pointer over the other program's window");
  ASSERT_TRUE(e2e::ReleaseButton());
  // Released over the other window: no click; the marker's command comes first.
  ClickAt(Other(60, 30));
  EXPECT_EQ(NextCommand(), "command 186");
}

TEST_F(ButtonWindowTest, HoveringShowsTheToolTip) {
  // The tip appears near the pointer, over the window's plain background below the button.
  ASSERT_TRUE(e2e::MovePointer(Close(60, 35)));
  const os::Rect below = os::Rect::FromXYWH(m_origin.x + 10, m_origin.y + 62, 300, 60);
  const bool shown = e2e::WaitForScreen(
      [&](const os::Picture& shot) {
        for (int y = below.top; y < below.bottom; y += 2)
          for (int x = below.left; x < below.right; x += 2)
            if (ScreenColour(shot, {x, y}) != kWindowGrey) return true;
        return false;
      },
      15s);
  EXPECT_TRUE(shown) << "no tool tip below the hovered button";
}

}  // namespace
