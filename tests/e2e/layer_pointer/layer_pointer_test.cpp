// The GTK layer delivers real pointer input to a child window as the client's handlers
// expect it: a double click as down, up, double click, up; a press's events stay on the
// pressed window until the release, wherever the pointer goes; one leave notification
// when the pointer leaves a window that asked for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/x_display.h"

namespace {

using namespace std::chrono_literals;

class LayerPointerTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    if (!e2e::HasDisplay(&reason)) GTEST_SKIP() << reason;
    ASSERT_TRUE(m_program.Start({POINTER_WINDOW_PROGRAM, "120"}));
    ASSERT_TRUE(m_program.WaitForLine("painted", 30s)) << "the window was never drawn";
    const auto id = e2e::WaitForWindow("^lc-e2e-pointer-window$", 30s);
    ASSERT_TRUE(id) << "the window was never mapped";
    const auto geometry = e2e::WindowGeometry(*id);
    ASSERT_TRUE(geometry);
    m_origin = geometry->TopLeft();
    ASSERT_TRUE(e2e::MovePointer(At(kBackground)));
  }

  os::Point At(os::Point client) const { return {m_origin.x + client.x, m_origin.y + client.y}; }

  // A click on the window's background ends each sequence: every line before its
  // "top down" belongs to the sequence, in order, and nothing can be still on its way.
  std::vector<std::string> LinesUntilMarkerClick() {
    EXPECT_TRUE(e2e::MovePointer(At(kBackground)));
    EXPECT_TRUE(e2e::Click());
    std::vector<std::string> lines;
    for (;;) {
      const auto line = m_program.ReadLine(20s);
      if (!line) {
        lines.push_back("(no marker within the deadline)");
        return lines;
      }
      if (*line == "top down 200,150") return lines;
      lines.push_back(*line);
    }
  }

  static constexpr os::Point kChild{70, 50};  // (50, 30) in the child
  static constexpr os::Point kBackground{200, 150};
  e2e::ChildProcess m_program;
  os::Point m_origin;
};

std::vector<std::string> Without(std::vector<std::string> lines, const std::string& text) {
  std::erase(lines, text);
  return lines;
}

TEST_F(LayerPointerTest, DoubleClickArrivesAsDownUpDoubleClickUp) {
  ASSERT_TRUE(e2e::MovePointer(At(kChild)));
  ASSERT_TRUE(e2e::Click(1, 2));
  EXPECT_EQ(Without(LinesUntilMarkerClick(), "child leave"),
            (std::vector<std::string>{"child down 50,30", "child up 50,30", "child dblclk 50,30", "child up 50,30"}));
}

TEST_F(LayerPointerTest, PressKeepsThePointerOnThePressedChildUntilTheRelease) {
  ASSERT_TRUE(e2e::MovePointer(At(kChild)));
  ASSERT_TRUE(e2e::PressButton());
  ASSERT_TRUE(e2e::MovePointer(At({250, 180})));
  ASSERT_TRUE(e2e::ReleaseButton());
  EXPECT_EQ(Without(LinesUntilMarkerClick(), "child leave"),
            (std::vector<std::string>{"child down 50,30", "child move 230,160", "child up 230,160"}));
}

TEST_F(LayerPointerTest, LeavingTheChildIsReportedOnce) {
  ASSERT_TRUE(e2e::MovePointer(At(kChild)));
  ASSERT_TRUE(e2e::MovePointer(At({kChild.x + 5, kChild.y + 5})));
  ASSERT_TRUE(e2e::MovePointer(At({250, 180})));
  ASSERT_TRUE(e2e::MovePointer(At({260, 185})));
  EXPECT_EQ(LinesUntilMarkerClick(), std::vector<std::string>{"child leave"});
}

}  // namespace
