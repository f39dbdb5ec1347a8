// The colour key's pixel rule and the input region's row runs.
#include "os/colour_key.h"

#include <gtest/gtest.h>

#include "os/canvas.h"

namespace {

// One opaque pixel drawn, keyed, and read back (premultiplied ARGB).
std::uint32_t Keyed(os::Colour drawn, os::Colour key) {
  // The canvas lives in its own block so that it is destroyed, and its drawing over, before the
  // key is applied and the pixel read.
  auto picture = os::Picture::Create(1, 1);
  {
    os::Canvas canvas(*picture);
    canvas.FillRect({0, 0, 1, 1}, drawn);
  }
  os::ApplyColourKey(*picture, {0, 0, 1, 1}, key);
  return picture->PixelAt(0, 0);
}

TEST(ColourKey, ClearsExactlyThePixelsThatShowTheKeyColour) {
  struct Case {
    const char* what;
    os::Colour drawn;
    os::Colour key;
    bool cleared;
  };
  // The near misses pin down an exact match: (0, 0, 1) is one step of blue away from the black key
  // and must stay, so a tolerance in the comparison would fail here.
  const Case cases[] = {
      {"pure black under a black key", os::Rgb(0, 0, 0), os::Rgb(0, 0, 0), true},
      {"nearly black stays", os::Rgb(0, 0, 1), os::Rgb(0, 0, 0), false},
      {"dark grey stays", os::Rgb(1, 1, 1), os::Rgb(0, 0, 0), false},
      {"white stays", os::Rgb(255, 255, 255), os::Rgb(0, 0, 0), false},
      {"magenta under a magenta key", os::Rgb(255, 0, 255), os::Rgb(255, 0, 255), true},
      {"black under a magenta key stays", os::Rgb(0, 0, 0), os::Rgb(255, 0, 255), false},
  };
  for (const Case& c : cases) {
    const std::uint32_t pixel = Keyed(c.drawn, c.key);
    // A cleared pixel is zero in its alpha byte too. Opaque black reads 0xFF000000, so black that
    // was kept is still told apart from black that was cleared.
    EXPECT_EQ(pixel == 0, c.cleared) << c.what << ": " << std::hex << pixel;
  }
}

TEST(ColourKey, ClearsOnlyInsideTheAreaClippedToThePicture) {
  auto picture = os::Picture::Create(4, 2);
  {
    os::Canvas canvas(*picture);
    canvas.FillRect({0, 0, 4, 2}, os::Rgb(0, 0, 0));
  }
  // The fill gave all eight pixels one colour, so this sample stands for any of them that must
  // stay unchanged.
  const std::uint32_t before = picture->PixelAt(3, 1);
  // Right and bottom are exclusive, so the clipped area is columns 0 to 2 of row 0. The checks sit
  // on both sides of its edges: (2, 0) is cleared, while (3, 0) and (0, 1) stay.
  os::ApplyColourKey(*picture, {-5, -5, 3, 1}, os::Rgb(0, 0, 0));  // clipped to the picture
  EXPECT_EQ(picture->PixelAt(0, 0), 0u);
  EXPECT_EQ(picture->PixelAt(2, 0), 0u);
  EXPECT_EQ(picture->PixelAt(3, 0), before) << "right of the area";
  EXPECT_EQ(picture->PixelAt(0, 1), before) << "below the area";
  os::ApplyColourKey(*picture, {10, 10, 20, 20}, os::Rgb(0, 0, 0));  // wholly outside: nothing
  EXPECT_EQ(picture->PixelAt(3, 1), before);
}

TEST(ColourKey, VisibleRunsCoverEveryPixelWithAlphaAndNothingElse) {
  auto picture = os::Picture::Create(6, 3);
  {
    os::Canvas canvas(*picture);
    // Columns 2 and 3 of row 0 and the whole of row 1 remain undrawn, so row 0 must split into two
    // runs and row 1 must give none.
    canvas.FillRect({0, 0, 2, 1}, os::Rgb(10, 10, 10));
    canvas.FillRect({4, 0, 6, 1}, os::Rgb(10, 10, 10));
    canvas.FillRect({1, 2, 5, 3}, os::Rgb(0, 0, 0));
  }
  // Comparing vectors makes the order count as well: rows from top to bottom, and runs from left
  // to right within a row.
  EXPECT_EQ(os::VisibleRuns(*picture), (std::vector<os::Rect>{{0, 0, 2, 1}, {4, 0, 6, 1}, {1, 2, 5, 3}}));
  // Only the black run in row 2 matches the key; the (10, 10, 10) runs keep their alpha and so
  // their rectangles.
  os::ApplyColourKey(*picture, {0, 0, 6, 3}, os::Rgb(0, 0, 0));
  EXPECT_EQ(os::VisibleRuns(*picture), (std::vector<os::Rect>{{0, 0, 2, 1}, {4, 0, 6, 1}}));
}

}  // namespace
