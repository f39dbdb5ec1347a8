// CxSkinButton's drawing: the picture of its state (or the button-face colour when it has
// none) and the caption centred on one line in the menu font; engraved when disabled.
#include "controls/skin_button.h"

void CxSkinButton::OnPaint(os::Canvas& canvas) {
  CorrectPushedState();
  ItemState state;
  state.disabled = !IsEnabled();
  state.selected = m_bPushed;
  DrawItem(canvas, GetClientRect(), state);
}

void CxSkinButton::CorrectPushedState() {
  // A press that the pointer left (or came back to) without a move being seen yet is
  // drawn as it stands now.
  if (!m_tracking || !HasCapture()) return;
  SetPushed(IsCursorOverButton());
}

void CxSkinButton::DrawPicture(os::Canvas& canvas, const os::Picture* picture, const os::Rect& item) const {
  canvas.CopyPicture(*picture, item, m_drawMode != kDrawUnscaled);
}

void CxSkinButton::DrawItem(os::Canvas& canvas, const os::Rect& item, ItemState state) {
  // The font is made anew at every drawing, so a change of the desktop's font shows.
  const os::Font font = os::Font::Menu();
  constexpr unsigned kCaptionFlags = os::dt::Center | os::dt::VCenter | os::dt::SingleLine;
  const std::string caption = GetText();
  os::Rect text{item.left + 2, item.top, item.right - 2, item.bottom};
  const os::Colour face = os::GetSystemColour(os::SystemColour::ButtonFace);

  if (state.disabled) {
    if (m_disabled)
      DrawPicture(canvas, m_disabled, item);
    else
      canvas.FillRect(item, face);
    // Engraved: the caption in the highlight colour, then in grey 1 pixel up and left.
    canvas.DrawText(caption, text, os::GetSystemColour(os::SystemColour::Highlight3D), font, kCaptionFlags);
    canvas.DrawText(caption, text.Offset(-1, -1), os::GetSystemColour(os::SystemColour::GrayText), font, kCaptionFlags);
    return;
  }

  if (state.selected) {
    if (m_pushed)
      DrawPicture(canvas, m_pushed.get(), item);
    else
      canvas.FillRect(item, face);
    text = text.Offset(1, 1);
  } else if (!m_normal) {
    canvas.FillRect(item, face);
  } else if (m_hover && m_hoverImage) {
    DrawPicture(canvas, m_hoverImage.get(), item);
  } else {
    DrawPicture(canvas, m_normal.get(), item);
  }
  // Keyboard focus changes nothing: no focus rectangle.
  canvas.DrawText(caption, text, m_captionColor, font, kCaptionFlags);
}
