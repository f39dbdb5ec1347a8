// The frame rules on their own: hit test, cursors, the minimum size of a resize, where
// the edges, the browser and the buttons go, the first restore and full screen.
#include <gtest/gtest.h>

#include "game/frame_geometry.h"

namespace {

using namespace game;

// Every edge 8 x 8 except the top edge, 30 high.
EdgeSizes SampleEdges() {
  EdgeSizes e;
  e.width.fill(8);
  e.height.fill(8);
  // Edges are numbered from 1 but the arrays start at 0, so index 1 is edge 2, the top one.
  e.height[1] = 30;
  return e;
}

TEST(GameFrameHitTest, EachRuleWithItsInclusiveBounds) {
  const os::Rect r{100, 50, 900, 650};  // right and bottom exclusive, as a window rectangle
  struct Case {
    os::Point p;
    int code;
  };
  // The left band ends at 100 + 8 = 108 and the caption at 50 + 30 = 80, both included; the right
  // band starts at 900 - 8 = 892 and the bottom one at 650 - 8 = 642. Sides win over the caption,
  // as (108, 59) shows. The top edge between the corners gives HTCAPTION, so it moves the window
  // instead of resizing it. A point above the window, (500, 49), counts as client.
  const Case cases[] = {
      {{108, 58}, HTTOPLEFT},     {{109, 58}, HTCAPTION},       {{108, 59}, HTLEFT},
      {{109, 70}, HTCAPTION},     {{109, 80}, HTCAPTION},       {{109, 81}, HTCLIENT},
      {{892, 58}, HTTOPRIGHT},    {{891, 58}, HTCAPTION},       {{892, 59}, HTRIGHT},
      {{108, 642}, HTBOTTOMLEFT}, {{109, 642}, HTBOTTOM},       {{108, 641}, HTLEFT},
      {{892, 642}, HTBOTTOMRIGHT}, {{891, 642}, HTBOTTOM},      {{892, 641}, HTRIGHT},
      {{500, 641}, HTCLIENT},     {{500, 642}, HTBOTTOM},       {{500, 300}, HTCLIENT},
      {{100, 300}, HTLEFT},       {{899, 300}, HTRIGHT},        {{500, 50}, HTCAPTION},
      {{500, 49}, HTCLIENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
    EXPECT_EQ(HitTest(r, SampleEdges(), c.p, true), c.code);
  }
}

TEST(GameFrameHitTest, TheSpecimenFromTheTopLeftCorner) {
  const os::Rect r{0, 0, 1024, 768};
  EXPECT_EQ(HitTest(r, SampleEdges(), {8, 8}, true), HTTOPLEFT);
  EXPECT_EQ(HitTest(r, SampleEdges(), {9, 20}, true), HTCAPTION);
  // 31 is the first row below the caption, whose last row is 0 + 30.
  EXPECT_EQ(HitTest(r, SampleEdges(), {300, 31}, true), HTCLIENT);
}

TEST(GameFrameHitTest, MaximisedAndFullScreenAreClientEverywhere) {
  const os::Rect r{0, 0, 1024, 768};
  // The last argument switches the frame rules off; with true, (0, 0) would be the top-left corner
  // and (500, 10) the caption.
  for (os::Point p : {os::Point{0, 0}, os::Point{5, 300}, os::Point{500, 10}, os::Point{1023, 767}})
    EXPECT_EQ(HitTest(r, SampleEdges(), p, false), HTCLIENT);
}

TEST(GameFrameHitTest, CursorsByCode) {
  struct Case {
    int code;
    os::CursorShape cursor;
  };
  // The caption has the plain arrow although it can be dragged, and codes without a rule of their
  // own fall back to the arrow too.
  const Case cases[] = {
      {HTLEFT, os::CursorShape::SizeWE},        {HTRIGHT, os::CursorShape::SizeWE},
      {HTTOP, os::CursorShape::SizeNS},         {HTBOTTOM, os::CursorShape::SizeNS},
      {HTTOPLEFT, os::CursorShape::SizeNWSE},   {HTBOTTOMRIGHT, os::CursorShape::SizeNWSE},
      {HTTOPRIGHT, os::CursorShape::SizeNESW},  {HTBOTTOMLEFT, os::CursorShape::SizeNESW},
      {HTCLIENT, os::CursorShape::Arrow},       {HTCAPTION, os::CursorShape::Arrow},
      {HTSYSMENU, os::CursorShape::Arrow},      {5, os::CursorShape::Arrow},
      {0, os::CursorShape::Arrow},
  };
  for (const Case& c : cases) EXPECT_EQ(CursorForHitCode(c.code), c.cursor) << "code " << c.code;
}

TEST(GameFrameSizing, DraggingAnEdgeBelowTheMinimumPushesTheFarSideOut) {
  const os::Rect start{100, 100, 1000, 800};
  struct Case {
    const char* what;
    int code, dx, dy;
    os::Rect expected;
  };
  // Whichever side is dragged, the minimum is restored by moving right and bottom. Left edge in by
  // 300: 400 to 1000 is only 600 wide, so right becomes 400 + 800 = 1200. Top-left corner in by
  // (200, 150): 700 x 550 is left, so right becomes 1100 and bottom 850.
  const Case cases[] = {
      {"left edge in past the minimum", HTLEFT, 300, 0, {400, 100, 1200, 800}},
      {"left edge in within the minimum", HTLEFT, 50, 0, {150, 100, 1000, 800}},
      {"right edge in past the minimum", HTRIGHT, -300, 0, {100, 100, 900, 800}},
      {"bottom edge up past the minimum", HTBOTTOM, 0, -200, {100, 100, 1000, 700}},
      {"top-left corner in", HTTOPLEFT, 200, 150, {300, 250, 1100, 850}},
      {"bottom-right corner out", HTBOTTOMRIGHT, 40, 30, {100, 100, 1040, 830}},
      {"top-right corner up", HTTOPRIGHT, 10, -20, {100, 80, 1010, 800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ResizedRect moves just the dragged sides and may return a rectangle that is too small;
    // ApplyMinimumSize then corrects it in place, so the order matters.
    os::Rect r = ResizedRect(start, c.code, c.dx, c.dy);
    ApplyMinimumSize(r, 800, 600);
    EXPECT_EQ(r, c.expected);
  }
}

TEST(GameFrameLayout, EdgesGoWhereTheFrameNeedsThem) {
  EdgeSizes e = SampleEdges();
  e.width[0] = 12;  // top-left wider than top-right: the top edge runs from 12 to W - 8
  const auto places = FramePlacements({1000, 700}, e, false);
  // The sequence is part of what is checked: the top corners come before the top edge and the
  // bottom corners before the bottom edge, which fills what they leave.
  const std::vector<EdgePlacement> expected = {
      {1, {0, 0, 12, 8}},     {3, {992, 0, 1000, 8}},   {2, {12, 0, 992, 30}},   {4, {0, 8, 8, 692}},
      {5, {992, 8, 1000, 692}}, {6, {0, 692, 8, 700}}, {8, {992, 692, 1000, 700}}, {7, {8, 692, 992, 700}},
  };
  ASSERT_EQ(places.size(), expected.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(places[i].edge, expected[i].edge) << "order " << i;
    EXPECT_EQ(places[i].dest, expected[i].dest) << "edge " << places[i].edge;
  }
  // Maximised, only the top edge remains. It spans the full width, without leaving room for the 12
  // and 8 pixels of the corners.
  const auto maximised = FramePlacements({1920, 1040}, e, true);
  ASSERT_EQ(maximised.size(), 1u);
  EXPECT_EQ(maximised[0].edge, 2);
  EXPECT_EQ(maximised[0].dest, (os::Rect{0, 0, 1920, 30}));
}

TEST(GameFrameLayout, BrowserAndButtonsForEachMode) {
  const EdgeSizes e = SampleEdges();
  // Restored, the browser gives up 8 pixels on the left, right and bottom: 1920 - 8 = 1912 and
  // 1040 - 8 = 1032. Maximised, it gives up just the 30 of the top edge.
  EXPECT_EQ(BrowserRect({1920, 1040}, e, false), (os::Rect{8, 30, 1912, 1032}));
  EXPECT_EQ(BrowserRect({1920, 1040}, e, true), (os::Rect{0, 30, 1920, 1040}));
  GameButtonEntry close;
  close.type = 5;
  close.x = -30;
  GameButtonEntry anchor;
  anchor.type = 13;
  anchor.x = 300;
  // A negative x counts from the right: 1920 - 30 = 1890, less the 8 of the right edge when not
  // maximised. A positive x counts from the left and gains the left edge instead: 300 + 8 = 308.
  EXPECT_EQ(ButtonLeft(close, 1920, e, true), 1890);
  EXPECT_EQ(ButtonLeft(close, 1920, e, false), 1882);
  EXPECT_EQ(ButtonLeft(anchor, 1920, e, true), 300);
  EXPECT_EQ(ButtonLeft(anchor, 1920, e, false), 308);
}

TEST(GameFrameLayout, FirstRestoreIsCentredOnTheWorkAreaWithItsOrigin) {
  struct Case {
    const char* what;
    os::Rect workArea;
    os::Rect restored;
  };
  // Half the spare room is added to the area's origin: beside the left panel 64 + (1856 - 800) / 2
  // = 592. When the area is smaller than the window the spare room is negative and counts as zero,
  // which keeps the top-left corner in view. Odd rests are cut: 1121 / 2 gives 560.
  const Case cases[] = {
      {"at the screen's corner", {0, 0, 1920, 1040}, {560, 220, 1360, 820}},
      {"below a top panel", {0, 40, 1920, 1080}, {560, 260, 1360, 860}},
      {"beside a left panel", {64, 0, 1920, 1080}, {592, 240, 1392, 840}},
      {"smaller than the window: at its origin", {30, 20, 730, 520}, {30, 20, 830, 620}},
      {"odd sizes truncated", {0, 0, 1921, 1041}, {560, 220, 1360, 820}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FirstRestoreRect(c.workArea, 800, 600), c.restored);
  }
}

}  // namespace
