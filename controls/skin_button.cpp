// CxSkinButton: creation, pictures, link, tool tip, owner numbers, and the push-button
// behaviour: hover tracking, the press that follows the pointer out and back in, and the
// click on a release over the pushed button.
#include "controls/skin_button.h"

#include "os/open_uri.h"

CxSkinButton::CxSkinButton() : m_captionColor(os::GetSystemColour(os::SystemColour::ButtonText)) {}

CxSkinButton::~CxSkinButton() { Destroy(); }

bool CxSkinButton::Create(std::string_view caption, unsigned style, const os::Rect& rect, os::Window* parent, int id) {
  if (!parent) return false;
  if (!CreateChild(*parent, rect, id, (style & kStyleVisible) != 0)) return false;
  SetText(caption);
  return true;
}

void CxSkinButton::SetImages(std::unique_ptr<os::Picture> normal, std::unique_ptr<os::Picture> pushed,
                             std::unique_ptr<os::Picture> hover, short drawMode) {
  m_disabled = nullptr;
  m_normal = std::move(normal);
  m_pushed = std::move(pushed);
  m_hoverImage = std::move(hover);
  m_disabled = m_normal.get();
  m_drawMode = drawMode;
  Invalidate();
}

void CxSkinButton::SetLink(std::string_view text) {
  m_link.assign(text);
  for (char& c : m_link) {
    if (c == ';') c = '&';
  }
}

void CxSkinButton::SetToolTip(std::string_view text) {
  if (!IsCreated()) return;  // no window to register as the tool
  m_bToolTip = true;
  os::Window::SetToolTip(text);
}

os::Colour CxSkinButton::SetCaptionColor(os::Colour colour) {
  const os::Colour previous = m_captionColor;
  m_captionColor = colour;
  return previous;
}

void CxSkinButton::SetCheck(int) { Invalidate(); }

void CxSkinButton::SetPushed(bool pushed) {
  if (m_bPushed == pushed) return;
  m_bPushed = pushed;
  Invalidate();
}

bool CxSkinButton::IsCursorOverButton() const {
  return os::Window::FromScreenPoint(os::Window::GetCursorPos()) == this;
}

void CxSkinButton::OnMouseMove(os::Point, unsigned) {
  if (m_tracking && HasCapture()) {
    // While held, the pushed look follows the pointer out of the button and back in.
    SetPushed(IsCursorOverButton());
  } else if (!m_hover) {
    if (TrackMouseLeave()) {
      m_hover = true;
      Invalidate();
    }
  }
}

void CxSkinButton::OnLButtonDown(os::Point, unsigned) {
  if (m_hover) {
    CancelMouseLeave();
    m_hover = false;
  }
  // What a push button does on a press: take the pointer and show itself pushed.
  SetCapture();
  SetPushed(true);
  m_tracking = true;
}

void CxSkinButton::OnLButtonDblClk(os::Point client, unsigned flags) {
  // The second press of a double click is one more press.
  OnLButtonDown(client, flags);
}

void CxSkinButton::OnLButtonUp(os::Point client, unsigned) {
  const bool wasPressed = m_tracking;
  m_tracking = false;
  if (!wasPressed) return;  // the press ended already (focus lost) or was never ours
  const bool click = m_bPushed && GetClientRect().Contains(client);
  SetPushed(false);
  if (click) {
    OnClicked();
    return;
  }
  if (HasCapture()) ReleaseCapture();
}

void CxSkinButton::OnClicked() {
  if (HasCapture()) ReleaseCapture();
  m_tracking = false;
  // Anything but an http or https address is refused by the opener: a link from the
  // package never starts a program or opens a local file.
  if (!m_link.empty()) os::OpenUri(m_link);
  NotifyParentCommand();
}

void CxSkinButton::OnMouseLeave() {
  m_hover = false;
  Invalidate();
}

void CxSkinButton::OnKillFocus() {
  // Losing the focus while pressed ends the press: no click on the release.
  if (!HasCapture()) return;
  ReleaseCapture();
  m_tracking = false;
  SetPushed(false);
}
