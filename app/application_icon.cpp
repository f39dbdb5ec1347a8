// A dark red tile with a gold frame and a gold "游" (game): the colours of the client's
// own chrome.
#include "app/application_icon.h"

#include "os/canvas.h"

std::unique_ptr<os::Picture> DrawApplicationIcon(int size) {
  auto icon = os::Picture::Create(size, size);
  if (!icon) return icon;
  os::Canvas canvas(*icon);
  const os::Colour gold = os::Rgb(214, 170, 80);
  const int frame = size >= 32 ? size / 16 : 1;
  canvas.FillRect(os::Rect::FromXYWH(0, 0, size, size), os::Rgb(139, 111, 47));
  canvas.FillRect(os::Rect::FromXYWH(frame, frame, size - 2 * frame, size - 2 * frame), gold);
  canvas.FillRect(os::Rect::FromXYWH(2 * frame, 2 * frame, size - 4 * frame, size - 4 * frame), os::Rgb(82, 7, 11));
  os::Font font;
  font.family = "WenQuanYi Zen Hei";
  font.pixelSize = size * 5 / 8;
  font.bold = true;
  canvas.DrawText("游", os::Rect::FromXYWH(0, 0, size, size), gold, font,
                  os::dt::Center | os::dt::VCenter | os::dt::SingleLine);
  return icon;
}
