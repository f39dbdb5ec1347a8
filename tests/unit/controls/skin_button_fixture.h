// A skin button on an owner window of the offscreen layer, with helpers to make solid
// pictures and to read the rendered pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "controls/skin_button.h"
#include "os/offscreen.h"

namespace skin_test {

// Premultiplied ARGB of an opaque colour, as Picture::PixelAt reports it.
inline std::uint32_t Opaque(os::Colour c) {
  return 0xFF000000u | (static_cast<std::uint32_t>(os::RedOf(c)) << 16) |
         (static_cast<std::uint32_t>(os::GreenOf(c)) << 8) | static_cast<std::uint32_t>(os::BlueOf(c));
}

inline std::unique_ptr<os::Picture> Solid(int width, int height, os::Colour colour) {
  auto picture = os::Picture::Create(width, height);
  os::Canvas canvas(*picture);
  canvas.FillRect({0, 0, width, height}, colour);
  return picture;
}

using PixelSet = std::set<std::pair<int, int>>;

inline PixelSet PixelsOf(const os::Picture& picture, os::Colour colour) {
  PixelSet out;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (picture.PixelAt(x, y) == Opaque(colour)) out.insert({x, y});
  return out;
}

inline PixelSet Shifted(const PixelSet& set, int dx, int dy) {
  PixelSet out;
  for (auto [x, y] : set) out.insert({x + dx, y + dy});
  return out;
}

// The owner: paints a background of its own and records the commands it gets.
class Owner : public os::Window {
 public:
  static constexpr os::Colour kBackground = os::Rgb(10, 200, 10);
  std::vector<int> commands;
  std::function<void(int)> onCommand;
  void OnPaint(os::Canvas& canvas) override { canvas.FillRect(GetClientRect(), kBackground); }
  void OnCommand(int id) override {
    commands.push_back(id);
    if (onCommand) onCommand(id);
  }
};

class SkinButtonTest : public testing::Test {
 public:
  static constexpr os::Colour kNormal = os::Rgb(0, 0, 200);
  static constexpr os::Colour kPushed = os::Rgb(200, 0, 0);
  static constexpr os::Colour kHover = os::Rgb(200, 200, 0);
  static constexpr int kId = 185;
  // The owner at (100, 100); the button at (20, 30) in it, so (120, 130) on the screen.
  static constexpr os::Rect kButtonRect{20, 30, 60, 54};
  static constexpr os::Point kInside{130, 140};
  static constexpr os::Point kOnOwner{105, 105};
  static constexpr os::Point kOffWindows{700, 700};

 protected:

  void SetUp() override {
    os::offscreen::Reset();
    ASSERT_TRUE(owner.CreateTopLevel(nullptr, os::Rect::FromXYWH(100, 100, 200, 120)));
    owner.Show();
    ASSERT_TRUE(button.Create("", CxSkinButton::kStyleChild | CxSkinButton::kStyleVisible, kButtonRect, &owner, kId));
  }

  void GiveSolidPictures(short drawMode = CxSkinButton::kDrawUnscaled) {
    const int w = kButtonRect.Width();
    const int h = kButtonRect.Height();
    button.SetImages(Solid(w, h, kNormal), Solid(w, h, kPushed), Solid(w, h, kHover), drawMode);
  }

  std::uint32_t ButtonPixel(int x, int y) { return os::offscreen::Render(button)->PixelAt(x, y); }

  Owner owner;
  CxSkinButton button;
};

}  // namespace skin_test
