// Plain value types shared by the windowing layer and the feature code: rectangles,
// points, colours in the COLORREF layout the configuration uses, and the Windows key
// and result codes that pages, packages and tests speak in.
#pragma once

#include <cstdint>

namespace os {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Left/top inclusive, right/bottom exclusive, as a Win32 RECT.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Point TopLeft() const { return {left, top}; }
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  static Rect FromXYWH(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// COLORREF: red + 256 * green + 65536 * blue.
using Colour = std::uint32_t;
constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

// The desktop colours the skinned controls fall back on.
enum class SystemColour { ButtonText, ButtonFace, Highlight3D, GrayText, Highlight, Window };

// Virtual key codes (Windows values).
namespace vk {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;  // Alt
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Prior = 33;  // Page Up
constexpr int Next = 34;   // Page Down
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int F1 = 112;
constexpr int F12 = 123;
}  // namespace vk

struct KeyEvent {
  int vk = 0;          // Windows virtual key code; letters and digits are their upper-case ASCII
  bool ctrl = false;   // modifier state when the key went down
  bool shift = false;
  bool alt = false;
};

// Message box styles and results (Windows values).
namespace mb {
constexpr unsigned Ok = 0x0;
constexpr unsigned OkCancel = 0x1;
constexpr unsigned DefButton2 = 0x100;
constexpr unsigned SystemModal = 0x1000;
constexpr unsigned TaskModal = 0x2000;
constexpr unsigned Question = 0x3101;  // OK/Cancel, Cancel default, above every window
}  // namespace mb
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

}  // namespace os
