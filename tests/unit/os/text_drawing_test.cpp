// Text on the canvas: a single line is shaped and drawn run by run, which must put the
// same glyphs in the same places as a layout of that line; text with line breaks keeps
// its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "os/canvas.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 48;
const os::Colour kInk = os::Rgb(255, 255, 255);
const os::Colour kPaper = os::Rgb(0, 0, 0);
const os::Rect kBox{10, 4, 310, 44};

struct Ink {
  int left = INT_MAX;
  int top = INT_MAX;
  int right = -1;  // exclusive
  int bottom = -1;
  bool Empty() const { return right < 0; }
  int Height() const { return bottom - top; }
};

std::unique_ptr<os::Picture> Draw(const std::string& text, unsigned flags, const os::Font& font) {
  auto picture = os::Picture::Create(kWidth, kHeight);
  {
    os::Canvas canvas(*picture);
    canvas.FillRect({0, 0, kWidth, kHeight}, kPaper);
    canvas.DrawText(text, kBox, kInk, font, flags);
  }
  return picture;
}

Ink InkOf(const os::Picture& picture) {
  Ink ink;
  const std::uint32_t paper = picture.PixelAt(0, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (picture.PixelAt(x, y) == paper) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x + 1);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  }
  return ink;
}

int DifferingPixels(const os::Picture& a, const os::Picture& b) {
  int count = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) count += a.PixelAt(x, y) != b.PixelAt(x, y);
  return count;
}

os::Font Bold() {
  os::Font font = os::Font::Gui();
  font.bold = true;
  return font;
}

// A wrapping width wide enough for the whole line sends the same text through a layout.
constexpr unsigned kThroughLayout = os::dt::WordBreak;

struct LineCase {
  const char* name;
  std::string text;
};

void PrintTo(const LineCase& line, std::ostream* out) { *out << line.name; }

std::string CaseName(const ::testing::TestParamInfo<LineCase>& param) { return param.param.name; }

class ShapedLineText : public ::testing::TestWithParam<LineCase> {};

// Texts in one font (or one font per script with the same metrics): drawn by shaping,
// every pixel as the layout draws it, at each alignment.
TEST_P(ShapedLineText, DrawsTheSamePixelsAsALayoutOfTheLine) {
  const std::string& text = GetParam().text;
  for (const os::Font& font : {os::Font::Gui(), Bold()}) {
    for (unsigned align : {os::dt::Left, os::dt::Center, os::dt::Right}) {
      const unsigned flags = align | os::dt::VCenter | os::dt::SingleLine;
      const auto shaped = Draw(text, flags, font);
      const auto laidOut = Draw(text, flags | kThroughLayout, font);
      ASSERT_FALSE(InkOf(*shaped).Empty());
      EXPECT_EQ(DifferingPixels(*shaped, *laidOut), 0) << "bold " << font.bold << ", alignment " << align;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ShapedLineText,
                         ::testing::Values(LineCase{"Latin", "Game Client 12 [abc] Wy"},
                                           LineCase{"Chinese", "测试服双线一区玩家七号"},
                                           LineCase{"HebrewAfterLatin", "abc \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 12"}),
                         CaseName);

// A right-to-left paragraph (its first strong character Hebrew) with a Latin word and
// digits inside: runs in visual order. A layout with a width aligns such a paragraph to
// the other side, so only the centred line is compared.
TEST(ShapedLineRightToLeft, PutsItsRunsInVisualOrder) {
  const std::string text = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D abc 12 \xD7\x90\xD7\x91";
  const unsigned flags = os::dt::Center | os::dt::VCenter | os::dt::SingleLine;
  const auto shaped = Draw(text, flags, os::Font::Gui());
  const auto laidOut = Draw(text, flags | kThroughLayout, os::Font::Gui());
  ASSERT_FALSE(InkOf(*shaped).Empty());
  EXPECT_EQ(DifferingPixels(*shaped, *laidOut), 0);
}

// Chinese in the CJK font between Latin runs: the runs follow each other without gaps or
// overlaps and share one baseline, so the line's ink spans what the layout's does; a
// layout may set a fallback run a pixel lower, no more.
TEST(ShapedLineMixedText, SpansTheLayoutsInkWithinAPixelVertically) {
  const std::string text = "测试服 双线1区 - Game 12 [abc] 玩家七号";
  for (unsigned align : {os::dt::Left, os::dt::Center, os::dt::Right}) {
    const unsigned flags = align | os::dt::VCenter | os::dt::SingleLine;
    const Ink shaped = InkOf(*Draw(text, flags, Bold()));
    const Ink laidOut = InkOf(*Draw(text, flags | kThroughLayout, Bold()));
    EXPECT_EQ(shaped.left, laidOut.left) << align;
    EXPECT_EQ(shaped.right, laidOut.right) << align;
    EXPECT_LE(std::abs(shaped.top - laidOut.top), 1) << align;
    EXPECT_LE(std::abs(shaped.bottom - laidOut.bottom), 1) << align;
  }
}

TEST(ShapedLineMixedText, MeasuresAsItsPartsPutSideBySide) {
  auto picture = os::Picture::Create(1, 1);
  os::Canvas canvas(*picture);
  const os::Font font = Bold();
  const os::Size whole = canvas.MeasureText("Game 12 测试服", font);
  const os::Size latin = canvas.MeasureText("Game 12 ", font);
  const os::Size chinese = canvas.MeasureText("测试服", font);
  EXPECT_NEAR(whole.cx, latin.cx + chinese.cx, 1);
  EXPECT_EQ(whole.cy, std::max(latin.cy, chinese.cy));
}

// Line and paragraph separators keep their meaning without the single-line flag: the
// text takes two lines.
TEST(TextWithLineBreaks, KeepsItsLines) {
  const Ink oneLine = InkOf(*Draw("Top Wy", os::dt::Left, os::Font::Gui()));
  for (const char* text : {"Top\nWy", "Top\r\nWy", "Top\rWy", "Top\xE2\x80\xA8Wy", "Top\xE2\x80\xA9Wy"}) {
    const Ink ink = InkOf(*Draw(text, os::dt::Left, os::Font::Gui()));
    EXPECT_GT(ink.Height(), oneLine.Height() * 3 / 2) << "separator in " << ::testing::PrintToString(text);
  }
}

}  // namespace
