// The GM chat window's painting: the dark red background, the gold frame line around the
// client area and the caption (the game master's name) in the title colour.
#include "chat/gm_chat_wnd.h"

namespace {
// The frame line is a 4-pixel pen centred on the client rectangle's edges: half of it,
// 2 pixels, falls inside.
constexpr int kVisibleLine = CGmChatWnd::kChatBorder / 2;
constexpr os::Point kCaptionAt{10, 10};
}  // namespace

void CGmChatWnd::OnPaint(os::Canvas& canvas) {
  const os::Rect client = GetClientRect();
  const int r = client.right;
  const int b = client.bottom;
  canvas.FillRect(client, kBackground);
  canvas.FillRect({0, 0, r, kVisibleLine}, kFrameLine);
  canvas.FillRect({r - kVisibleLine, 0, r, b}, kFrameLine);
  canvas.FillRect({0, 0, kVisibleLine, b}, kFrameLine);
  canvas.FillRect({0, b - kVisibleLine, r, b}, kFrameLine);

  os::Font font = os::Font::Gui();
  font.bold = true;
  const std::string caption = GetText();
  if (caption.empty()) return;
  const os::Rect box{kCaptionAt.x, kCaptionAt.y, r - kVisibleLine, b - kVisibleLine};
  canvas.DrawText(caption, box, m_owner.GetConfig().titleColor, font, os::dt::Left | os::dt::SingleLine);
}
