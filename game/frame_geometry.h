// The game window's frame rules as plain functions: where the eight edge pictures go,
// which part of the window a point is on (the hit-test codes), the cursor for each, the
// minimum-size rule of a resize, and where the browser and the buttons sit in each mode.
#pragma once

#include <array>
#include <vector>

#include "config/config_entries.h"
#include "os/types.h"
#include "os/window.h"

namespace game {

// Hit-test codes (Windows values).
constexpr int HTCLIENT = 1;
constexpr int HTCAPTION = 2;
constexpr int HTSYSMENU = 3;
constexpr int HTSIZE = 4;
constexpr int HTLEFT = 10;
constexpr int HTRIGHT = 11;
constexpr int HTTOP = 12;
constexpr int HTTOPLEFT = 13;
constexpr int HTTOPRIGHT = 14;
constexpr int HTBOTTOM = 15;
constexpr int HTBOTTOMLEFT = 16;
constexpr int HTBOTTOMRIGHT = 17;

// Sizes of the eight edge pictures; edge n (1 to 8) is index n - 1: 1 top-left, 2 top
// (the caption strip), 3 top-right, 4 left, 5 right, 6 bottom-left, 7 bottom,
// 8 bottom-right.
struct EdgeSizes {
  std::array<int, 8> width{};
  std::array<int, 8> height{};
  int W(int n) const { return width[static_cast<std::size_t>(n - 1)]; }
  int H(int n) const { return height[static_cast<std::size_t>(n - 1)]; }
};

// Which part of the window `window` (screen coordinates) the screen point is on. Only
// the normal mode has edges and a caption; maximised and full screen are client
// everywhere.
int HitTest(const os::Rect& window, const EdgeSizes& edges, os::Point point, bool normalMode);

// The pointer shape for a hit-test code.
os::CursorShape CursorForHitCode(int code);

// The window rectangle while the edge or corner `code` is dragged by (dx, dy) from
// `start`: the dragged sides follow the pointer, the others stay.
os::Rect ResizedRect(const os::Rect& start, int code, int dx, int dy);

// The minimum size of a resize: a proposed rectangle narrower or lower than the minimum
// grows its right or bottom side; the left and top sides never move.
void ApplyMinimumSize(os::Rect& proposed, int minWidth, int minHeight);

// One edge picture's place in the frame.
struct EdgePlacement {
  int edge = 0;  // 1 to 8
  os::Rect dest;
};
// The edge pictures to stretch, in drawing order, for a client area of this size.
std::vector<EdgePlacement> FramePlacements(os::Size client, const EdgeSizes& edges, bool maximised);

// The browser's rectangle (client coordinates) for a window of this size.
os::Rect BrowserRect(os::Size window, const EdgeSizes& edges, bool maximised);

// A button's left side: type 13 counts from the left edge, every other type from the
// right edge (a negative x).
int ButtonLeft(const GameButtonEntry& entry, int windowWidth, const EdgeSizes& edges, bool maximised);

// Where a window of `size` goes centred on the work area: the work area's origin plus
// half of what is left over, never left of or above the work area. The game window's
// first restore and the GM chat window's first place both follow it.
os::Point CentreOnWorkArea(os::Size size, const os::Rect& workArea);

// The first restored rectangle of a run: minimum size, centred on the work area.
os::Rect FirstRestoreRect(const os::Rect& workArea, int minGameWidth, int minGameHeight);

}  // namespace game
