// The skin button's drawing, checked by the pixels the offscreen layer renders.
#include <string>

#include "skin_button_fixture.h"

namespace skin_test {
namespace {

using os::offscreen::MoveMouse;
using os::offscreen::PressLeft;
using os::offscreen::Render;

// Renders a skin button, or the owner window around it, and checks single pixels or the set of
// pixels of one colour. The tests give the button solid or four-coloured pictures, bring it into a
// state with the mouse or Enable, and then render. Rendering the owner shows what the button
// leaves untouched or draws outside its bounds; rendering the button alone uses its own
// coordinates. Caption tests compare whole pixel sets between two states, so a shift must match
// exactly.
const os::Colour kFace = os::GetSystemColour(os::SystemColour::ButtonFace);

enum class Look { Normal, Hover, Pushed, Disabled };

// Brings the button from its initial state to the wanted one; it does not undo an earlier call.
// For Pushed the pointer has to be over the button before the press, since PressLeft takes no
// position of its own.
void Bring(CxSkinButton& button, Look look) {
  switch (look) {
    case Look::Normal: break;
    case Look::Hover: MoveMouse({130, 140}); break;
    case Look::Pushed: MoveMouse({130, 140}); PressLeft(); break;
    case Look::Disabled: button.Enable(false); break;
  }
}

// One state combined with the pictures supplied. Only hover falls back to the normal picture, and
// only if there is one; a missing normal or pushed picture gives the plain button face.
struct LookCase {
  const char* name;
  Look look;
  bool normal, pushed, hover;  // which pictures the button has
  os::Colour expected;
};

class SkinButtonLooks : public SkinButtonTest, public testing::WithParamInterface<LookCase> {};

TEST_P(SkinButtonLooks, DrawsThePictureOfItsStateOrTheButtonFace) {
  const LookCase& c = GetParam();
  const int w = kButtonRect.Width();
  const int h = kButtonRect.Height();
  // The pictures are exactly as large as the button, so unscaled drawing covers it and the corners
  // can be checked. A null pointer stands for a missing picture.
  button.SetImages(c.normal ? Solid(w, h, kNormal) : nullptr, c.pushed ? Solid(w, h, kPushed) : nullptr,
                   c.hover ? Solid(w, h, kHover) : nullptr, CxSkinButton::kDrawUnscaled);
  Bring(button, c.look);
  auto picture = Render(button);
  // Two opposite corners and the centre, enough to notice a picture that is misplaced or too
  // small.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, h - 1}, std::pair{w / 2, h / 2}})
    EXPECT_EQ(picture->PixelAt(x, y), Opaque(c.expected)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Looks, SkinButtonLooks,
    testing::Values(LookCase{"normal", Look::Normal, true, true, true, SkinButtonTest::kNormal},
                    LookCase{"hover", Look::Hover, true, true, true, SkinButtonTest::kHover},
                    LookCase{"pushed", Look::Pushed, true, true, true, SkinButtonTest::kPushed},
                    LookCase{"disabled_uses_normal", Look::Disabled, true, true, true, SkinButtonTest::kNormal},
                    LookCase{"hover_without_hover_picture", Look::Hover, true, true, false, SkinButtonTest::kNormal},
                    LookCase{"normal_without_pictures", Look::Normal, false, false, false, kFace},
                    LookCase{"hover_without_normal_picture", Look::Hover, false, false, true, kFace},
                    LookCase{"pushed_without_pushed_picture", Look::Pushed, true, false, true, kFace},
                    LookCase{"disabled_without_normal_picture", Look::Disabled, false, true, true, kFace}),
    [](const testing::TestParamInfo<LookCase>& param) { return std::string(param.param.name); });

// A picture in four quadrants, each half as wide and high as the picture.
std::unique_ptr<os::Picture> Quadrants(int w, int h, os::Colour tl, os::Colour tr, os::Colour bl, os::Colour br) {
  auto picture = os::Picture::Create(w, h);
  os::Canvas canvas(*picture);
  canvas.FillRect(os::Rect::FromXYWH(0, 0, w / 2, h / 2), tl);
  // The right and lower parts take the remainder, so odd sizes leave no gap: a width of 7 splits
  // into 3 and 4.
  canvas.FillRect(os::Rect::FromXYWH(w / 2, 0, w - w / 2, h / 2), tr);
  canvas.FillRect(os::Rect::FromXYWH(0, h / 2, w / 2, h - h / 2), bl);
  canvas.FillRect(os::Rect::FromXYWH(w / 2, h / 2, w - w / 2, h - h / 2), br);
  return picture;
}

constexpr os::Colour kTL = os::Rgb(255, 0, 0), kTR = os::Rgb(0, 0, 255), kBL = os::Rgb(255, 255, 0),
                     kBR = os::Rgb(255, 0, 255);

TEST_F(SkinButtonTest, UnscaledSmallerPictureLeavesTheRestOfTheButtonUntouched) {
  button.SetImages(Solid(10, 8, kNormal), nullptr, nullptr, CxSkinButton::kDrawUnscaled);
  // The owner is rendered, not the button, because the point is what remains visible of the
  // owner's background.
  auto screen = Render(owner);
  const os::Point at = kButtonRect.TopLeft();
  EXPECT_EQ(screen->PixelAt(at.x, at.y), Opaque(kNormal));
  // The picture is 10 by 8, so offset 9,7 is its last pixel, and offsets 10 across and 8 down are
  // the first ones outside it.
  EXPECT_EQ(screen->PixelAt(at.x + 9, at.y + 7), Opaque(kNormal));
  EXPECT_EQ(screen->PixelAt(at.x + 10, at.y), Opaque(Owner::kBackground)) << "right of the picture";
  EXPECT_EQ(screen->PixelAt(at.x, at.y + 8), Opaque(Owner::kBackground)) << "below the picture";
  EXPECT_EQ(screen->PixelAt(at.x + 39, at.y + 23), Opaque(Owner::kBackground));
}

TEST_F(SkinButtonTest, UnscaledLargerPictureIsClippedToTheButton) {
  // 80x48: its top-left quadrant alone covers the 40x24 button.
  button.SetImages(Quadrants(80, 48, kTL, kTR, kBL, kBR), nullptr, nullptr, CxSkinButton::kDrawUnscaled);
  auto screen = Render(owner);
  const os::Point at = kButtonRect.TopLeft();
  EXPECT_EQ(screen->PixelAt(at.x, at.y), Opaque(kTL));
  // Had the picture been scaled down to fit, this corner would show the bottom-right colour.
  EXPECT_EQ(screen->PixelAt(at.x + 39, at.y + 23), Opaque(kTL));
  EXPECT_EQ(screen->PixelAt(at.x + 40, at.y + 10), Opaque(Owner::kBackground)) << "nothing drawn beside the button";
  EXPECT_EQ(screen->PixelAt(at.x + 10, at.y + 24), Opaque(Owner::kBackground)) << "nothing drawn below the button";
}

TEST_F(SkinButtonTest, StretchedPicturesFillTheButtonWhateverTheirSize) {
  // One size has to be enlarged and the other halved to reach 40 by 24.
  for (auto [w, h] : {std::pair{8, 6}, std::pair{80, 48}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    button.SetImages(Quadrants(w, h, kTL, kTR, kBL, kBR), nullptr, nullptr, CxSkinButton::kDrawStretched);
    auto picture = Render(button);
    EXPECT_EQ(picture->PixelAt(0, 0), Opaque(kTL));
    EXPECT_EQ(picture->PixelAt(39, 0), Opaque(kTR));
    EXPECT_EQ(picture->PixelAt(0, 23), Opaque(kBL));
    EXPECT_EQ(picture->PixelAt(39, 23), Opaque(kBR));
    // The quadrants meet at 20,12, so these two pixels touch the border from either side. Both
    // must be pure colours, which rules out smoothing between neighbours.
    EXPECT_EQ(picture->PixelAt(19, 11), Opaque(kTL));
    EXPECT_EQ(picture->PixelAt(20, 12), Opaque(kBR));
  }
}

TEST_F(SkinButtonTest, PicturesAreCopiedWithTheirAlphaNotBlended) {
  // Left half blue, right half fully transparent.
  auto picture = os::Picture::Create(40, 24);
  {
    // The inner block ends the canvas before the picture it draws on is moved into the button.
    os::Canvas canvas(*picture);
    canvas.FillRect({0, 0, 20, 24}, kNormal);
  }
  button.SetImages(std::move(picture), nullptr, nullptr, CxSkinButton::kDrawUnscaled);
  auto screen = Render(owner);
  const os::Point at = kButtonRect.TopLeft();
  EXPECT_EQ(screen->PixelAt(at.x + 5, at.y + 5), Opaque(kNormal));
  // Zero in all four channels, alpha included. Blending would have left the owner's background
  // here.
  EXPECT_EQ(screen->PixelAt(at.x + 30, at.y + 5), 0u) << "the transparent pixel is copied, not blended over the owner";
}

TEST_F(SkinButtonTest, ReplacedPicturesAreTheOnesDrawnAndDisabledFollowsTheNewNormal) {
  GiveSolidPictures();
  // SetImages replaces all three pictures at once, so the null arguments also drop the old pushed
  // and hover pictures.
  button.SetImages(Solid(40, 24, kHover), nullptr, nullptr, CxSkinButton::kDrawUnscaled);
  EXPECT_EQ(ButtonPixel(5, 5), Opaque(kHover));
  button.Enable(false);
  EXPECT_EQ(ButtonPixel(5, 5), Opaque(kHover)) << "the disabled look is the new normal picture";
  // The button is still disabled. Without a normal picture there is nothing to derive the disabled
  // look from, so the face colour appears.
  button.SetImages(nullptr, nullptr, nullptr, CxSkinButton::kDrawUnscaled);
  EXPECT_EQ(ButtonPixel(5, 5), Opaque(kFace));
}

// The caption: a full block glyph, so the text has pixels of exactly its colour.
constexpr const char* kBlock = "\u2588";
constexpr os::Colour kCaption = os::Rgb(0, 255, 0);

TEST_F(SkinButtonTest, CaptionIsCentredInItsColourAndShiftedWhilePushed) {
  GiveSolidPictures();
  button.SetText(kBlock);
  // SetCaptionColor returns the colour it replaces, which for a new button is the system's button
  // text colour.
  EXPECT_EQ(button.SetCaptionColor(kCaption), os::GetSystemColour(os::SystemColour::ButtonText));
  const PixelSet normal = PixelsOf(*Render(button), kCaption);
  ASSERT_FALSE(normal.empty());
  // The set is ordered by x first, so its first and last elements give the leftmost and rightmost
  // columns.
  const int left = normal.begin()->first;
  const int right = normal.rbegin()->first;
  // For a centred caption left + right + 1 equals the width: columns 15 to 24 in a 40-pixel button
  // give 15 + 24 + 1 = 40. Moving by one pixel changes the sum by 2, so one pixel of rounding is
  // allowed.
  EXPECT_LE(std::abs((left + right + 1) - kButtonRect.Width()), 2) << "centred across";

  MoveMouse(kInside);
  PressLeft();
  const PixelSet pushed = PixelsOf(*Render(button), kCaption);
  EXPECT_EQ(pushed, Shifted(normal, 1, 1)) << "1 pixel right and down while pushed";

  MoveMouse(kOnOwner);  // still held, pointer outside: drawn normal again
  EXPECT_EQ(PixelsOf(*Render(button), kCaption), normal);
}

class DisabledCaption : public SkinButtonTest, public testing::WithParamInterface<os::Colour> {};

// The enabled caption serves as the reference for both engraved layers. White and grey captions
// are included because they resemble the colours of the engraving itself.
TEST_P(DisabledCaption, IsEngravedInHighlightAndGreyWhateverTheCaptionColour) {
  const os::Colour grey = os::GetSystemColour(os::SystemColour::GrayText);
  GiveSolidPictures();
  button.SetText(kBlock);
  button.SetCaptionColor(GetParam());
  auto enabled = Render(button);
  const PixelSet ink = PixelsOf(*enabled, GetParam());
  ASSERT_FALSE(ink.empty());

  button.Enable(false);
  auto disabled = Render(button);
  // Equality of the whole sets also requires the grey layer to be drawn last, since highlight
  // pixels over it would leave holes.
  EXPECT_EQ(PixelsOf(*disabled, grey), Shifted(ink, -1, -1)) << "grey text 1 pixel up and left";
  // The highlight layer lies under the grey one at the caption's own place: pixels
  // brighter than grey and than the blue picture, only where the caption is.
  int bright = 0;
  for (int y = 0; y < disabled->Height(); ++y) {
    for (int x = 0; x < disabled->Width(); ++x) {
      const std::uint32_t p = disabled->PixelAt(x, y);
      // Looks at bits 16 to 23, a single colour channel; pixels at 150 or below there are passed
      // over as not being highlight.
      if (((p >> 16) & 0xFF) <= 150) continue;
      ++bright;
      // In the enabled rendering a pixel of the caption differs from the plain normal picture, so
      // this confines the highlight to the caption's unshifted place.
      EXPECT_NE(enabled->PixelAt(x, y), Opaque(kNormal)) << "highlight outside the caption at " << x << "," << y;
    }
  }
  EXPECT_GT(bright, 0) << "no highlight layer";
  // Checked for green only: the engraving may itself contain white or grey, so finding those
  // colours would prove nothing.
  if (GetParam() == kCaption) {
    EXPECT_TRUE(PixelsOf(*disabled, GetParam()).empty()) << "caption colour not used";
  }
}

INSTANTIATE_TEST_SUITE_P(CaptionColours, DisabledCaption,
                         testing::Values(os::Rgb(0, 255, 0), os::Rgb(255, 255, 255), os::Rgb(109, 109, 109)));

}  // namespace
}  // namespace skin_test
