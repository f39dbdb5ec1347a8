// The demo skin: a dark red and gold game theme. The layout numbers here are shared by
// the pictures and the INI text, so that what is drawn and what is configured agree.
#pragma once

#include <string>
#include <vector>

#include "painter.h"

namespace skin {

// Theme colours.
inline const Rgba kDeepRed = Colour(40, 4, 6);
inline const Rgba kRed = Colour(96, 12, 16);
inline const Rgba kBrightRed = Colour(150, 28, 30);
inline const Rgba kGold = Colour(214, 170, 80);
inline const Rgba kPaleGold = Colour(250, 225, 150);
inline const Rgba kFrameGold = Colour(139, 111, 47);
constexpr int kTitleColour = 240 + 256 * 210 + 65536 * 150;  // RGB(240, 210, 150) as COLORREF: red first

// The launcher's main picture and what sits on it (main1.png coordinates).
constexpr int kMainWidth = 820;
constexpr int kMainHeight = 520;
struct Box {
  int x, y, w, h;
};
constexpr Box kBrowser{60, 100, 700, 360};
constexpr Box kSiteButton{60, 470, 120, 32};
constexpr Box kMinimiseButton{716, 58, 30, 30};
constexpr Box kCloseButton{752, 58, 30, 30};

// The game window's top strip (edge 2) and what is drawn on it.
constexpr int kStripHeight = 30;
constexpr int kSide = 6;  // width of the side edges, height of the bottom ones
constexpr Box kLogo{8, 2, 110, 26};
constexpr Box kTitle{140, 5, 220, 20};
constexpr int kUserNameRight = 470;

// One rectangle of style.png: a frame edge, or a button's three stacked state pictures.
struct Piece {
  std::string key;
  int x = 0, y = 0, w = 0, h = 0, interval = 0;
};

struct StyleSheet {
  std::vector<Piece> pieces;  // in gamePic order
  std::string png;
  // 1-based gamePic index of a piece.
  int IndexOf(const std::string& key) const;
};

StyleSheet DrawStyleSheet();
std::string DrawMainPicture();
std::string DrawLogo();
// The three pictures (normal, pressed, hover) of a launcher button.
struct ButtonPictures {
  std::string normal, pressed, hover;
};
ButtonPictures DrawSiteButton();
ButtonPictures DrawMinimiseButton();
ButtonPictures DrawCloseButton();

}  // namespace skin
