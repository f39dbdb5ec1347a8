// Offscreen layer: windows as records (rectangle, visibility, text, state), drawing into
// pictures, and pointer and keyboard input simulated at screen points.
#include <algorithm>

#include "../common/window_backend.h"
#include "desktop.h"
#include "os/colour_key.h"

namespace os::offscreen {

class OffscreenBackend : public detail::WindowBackend {
 public:
  using WindowBackend::WindowBackend;
  ~OffscreenBackend() override {
    Desktop& d = TheDesktop();
    d.topLevels.erase(std::remove(d.topLevels.begin(), d.topLevels.end(), this), d.topLevels.end());
    if (d.hovered == &m_window) d.hovered = nullptr;
    if (d.capture == &m_window) d.capture = nullptr;
    if (d.pressed == &m_window) d.pressed = nullptr;
    if (d.focus == &m_window) d.focus = nullptr;
  }

  bool CreateTopLevel(Window*, const Rect& screenRect, const TopLevelStyle&) override {
    m_rect = screenRect;
    m_visible = false;
    TheDesktop().topLevels.push_back(this);
    return true;
  }
  bool CreateChild(WindowBackend& parent, const Rect& rect, bool visible) override {
    // Children sit on top-level windows only, as in the real layer.
    if (static_cast<OffscreenBackend*>(&parent)->m_parent) return false;
    m_parent = static_cast<OffscreenBackend*>(&parent);
    m_rect = rect;
    m_visible = visible;
    return true;
  }

  Rect GetRect() const override { return m_rect; }
  Rect GetScreenRect() const override {
    if (!m_parent) return m_rect;
    const Rect p = m_parent->GetScreenRect();
    return m_rect.Offset(p.left, p.top);
  }
  void SetRect(const Rect& rect) override {
    const bool moved = rect.TopLeft() != m_rect.TopLeft();
    const bool sized = rect.Width() != m_rect.Width() || rect.Height() != m_rect.Height();
    m_rect = rect;
    if (moved) m_window.OnMove(rect.TopLeft());
    if (sized) m_window.OnSize({rect.Width(), rect.Height()});
  }

  void Show() override {
    // As the real layer does for the window manager: an owned window waits for its owner.
    const Window* owner = m_window.GetOwner();
    if (!m_parent && owner && owner->Backend() && !static_cast<const OffscreenBackend*>(owner->Backend())->m_visible) {
      m_showOnOwnerShow = true;
      return;
    }
    m_showOnOwnerShow = false;
    m_visible = true;
    m_minimised = false;
    if (m_parent) return;
    Raise();  // showing a top-level window brings it to the front
    const std::vector<OffscreenBackend*> snapshot = TheDesktop().topLevels;
    for (OffscreenBackend* b : snapshot)
      if (b->m_showOnOwnerShow && b->m_window.GetOwner() == &m_window) b->Show();
  }
  void Hide() override { m_visible = m_showOnOwnerShow = false; }
  bool IsVisible() const override { return m_visible && (!m_parent || m_parent->IsVisible()); }
  void Minimise() override { m_minimised = true; }
  bool IsMinimised() const override { return m_minimised; }
  void Restore() override {
    m_minimised = false;
    const std::vector<OffscreenBackend*> snapshot = TheDesktop().topLevels;  // owned windows come back too
    for (OffscreenBackend* b : snapshot)
      if (b != this && b->m_window.GetOwner() == &m_window && b->m_minimised) b->Restore();
  }
  void Maximise() override { m_maximised = true; }
  void Unmaximise() override { m_maximised = false; }
  void Raise() override {
    auto& list = TheDesktop().topLevels;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    list.push_back(this);
    const std::vector<OffscreenBackend*> snapshot = list;  // owned windows stay above
    for (OffscreenBackend* b : snapshot)
      if (b != this && b->m_window.GetOwner() == &m_window) b->Raise();
  }

  void SetText(std::string_view text) override { m_text = std::string(text); }
  std::string GetText() const override { return m_text; }
  void Enable(bool enabled) override { m_enabled = enabled; }
  bool IsEnabled() const override { return m_enabled && (!m_parent || m_parent->IsEnabled()); }

  void Invalidate() override { ++m_invalidateCount; }
  void SetRedraw(bool) override {}

  void SetFocus() override {
    Desktop& d = TheDesktop();
    if (d.focus == &m_window) return;
    Window* previous = d.focus;
    d.focus = &m_window;
    if (previous) previous->OnKillFocus();
    if (!m_parent) m_window.OnActivate();
  }
  bool HasFocus() const override { return TheDesktop().focus == &m_window; }
  void SetCapture() override { TheDesktop().capture = &m_window; }
  void ReleaseCapture() override {
    if (TheDesktop().capture == &m_window) TheDesktop().capture = nullptr;
  }
  bool HasCapture() const override { return TheDesktop().capture == &m_window; }
  bool TrackMouseLeave() override { m_leaveArmed = true; return true; }
  void CancelMouseLeave() override { m_leaveArmed = false; }

  void SetToolTip(std::string_view text) override { m_toolTip = std::string(text); }
  void SetShapePicture(const Picture& picture) override {
    m_shape = picture.Cut(0, 0, picture.Width(), picture.Height());
  }
  void SetColourKey(Colour key) override { m_colourKey = key; m_hasColourKey = true; }
  void SetCursor(CursorShape) override {}  // the window keeps its shape itself
  void SetIcon(const Picture& icon) override {
    if (!m_parent) m_icon = icon.Cut(0, 0, icon.Width(), icon.Height());
  }
  // No window manager here: the window covers the screen itself, as the real layer does
  // where none does full screen.
  void SetFullScreen(bool on) override {
    if (m_parent || on == m_fullScreen) return;
    m_fullScreen = on;
    if (on) {
      m_rectBeforeFullScreen = m_rect;
      SetRect(Rect::FromXYWH(0, 0, TheDesktop().screen.cx, TheDesktop().screen.cy));
    } else {
      SetRect(m_rectBeforeFullScreen);
    }
  }
  bool IsFullScreen() const override { return m_fullScreen; }

  // Whether the point (client coordinates) lets the pointer through to what is below:
  // a clear pixel of the shape picture, or of what a keyed window shows.
  bool IsTransparentAt(Point client) const;

  OffscreenBackend* m_parent = nullptr;
  Rect m_rect;
  bool m_visible = true;
  bool m_minimised = false;
  bool m_maximised = false;
  bool m_showOnOwnerShow = false;
  bool m_fullScreen = false;
  Rect m_rectBeforeFullScreen;
  bool m_enabled = true;
  bool m_leaveArmed = false;
  int m_invalidateCount = 0;
  std::string m_text;
  std::string m_toolTip;
  std::unique_ptr<Picture> m_shape;
  std::unique_ptr<Picture> m_icon;
  Colour m_colourKey = 0;
  bool m_hasColourKey = false;
};

namespace {

OffscreenBackend* Of(const Window& w) { return static_cast<OffscreenBackend*>(w.Backend()); }

// The deepest visible child of w under a point in w's client coordinates.
Window* ChildAt(Window& w, Point client) {
  const auto& children = w.GetChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Window* child = *it;
    if (!child->IsVisible()) continue;
    const Rect r = child->GetRect();
    if (r.Contains(client)) {
      Window* deeper = ChildAt(*child, {client.x - r.left, client.y - r.top});
      return deeper ? deeper : child;
    }
  }
  return nullptr;
}

void Deliver(Window* target, Point screen, void (Window::*handler)(Point, unsigned)) {
  if (!target || !target->IsEnabled()) return;
  unsigned flags = 0;
  if (TheDesktop().leftDown) flags |= mk::LButton;
  if (TheDesktop().keysDown.count(vk::Shift)) flags |= mk::Shift;
  if (TheDesktop().keysDown.count(vk::Control)) flags |= mk::Control;
  (target->*handler)(target->ScreenToClient(screen), flags);
}

// The window under the pointer's events: the capture, else the window a press went to
// until its release (the implicit grab of the real desktop), else the one under it.
Window* PointerTarget(Window* under) {
  const Desktop& d = TheDesktop();
  return d.capture ? d.capture : d.pressed ? d.pressed : under;
}

void RenderInto(Window& w, Picture& target, Point at) {
  const Rect client = w.GetClientRect();
  // A window draws over what its parent drew there, as on the screen: what it leaves
  // untouched shows the parent.
  auto picture = target.Cut(at.x, at.y, client.Width(), client.Height());
  if (!picture) return;
  {
    Canvas canvas(*picture);
    // With redraw off nothing of the window is drawn, its children included.
    if (!w.IsRedrawOn()) return;
    if (Of(w)->m_shape) canvas.CopyPicture(*Of(w)->m_shape, client, false);
    w.OnPaint(canvas);
    const auto content = TheDesktop().contentPainters.find(&w);
    if (content != TheDesktop().contentPainters.end()) content->second(canvas);
  }
  for (Window* child : w.GetChildren()) {
    if (child->IsVisible()) RenderInto(*child, *picture, child->GetRect().TopLeft());
  }
  // Everything the window shows in its key colour, its children's pixels included, is clear.
  if (Of(w)->m_hasColourKey) ApplyColourKey(*picture, client, Of(w)->m_colourKey);
  Canvas out(target);
  out.CopyPicture(*picture, Rect::FromXYWH(at.x, at.y, client.Width(), client.Height()), false);
}

}  // namespace

bool OffscreenBackend::IsTransparentAt(Point client) const {
  if (m_shape) return Picture::AlphaOf(m_shape->PixelAt(client.x, client.y)) == 0;
  if (!m_hasColourKey) return false;
  const auto look = Render(m_window);
  return !look || Picture::AlphaOf(look->PixelAt(client.x, client.y)) == 0;
}

std::vector<Window*> TopLevelWindows() {
  std::vector<Window*> out;
  for (auto* b : TheDesktop().topLevels) out.push_back(&b->GetWindow());
  return out;
}

int InvalidateCount(const Window& window) { return Of(window) ? Of(window)->m_invalidateCount : 0; }
std::string ToolTipOf(const Window& window) { return Of(window) ? Of(window)->m_toolTip : std::string(); }
bool IsLeaveArmed(const Window& window) { return Of(window) && Of(window)->m_leaveArmed; }
const Picture* IconOf(const Window& window) { return Of(window) ? Of(window)->m_icon.get() : nullptr; }

std::unique_ptr<Picture> Render(Window& window) {
  const Rect client = window.GetClientRect();
  auto picture = Picture::Create(client.Width(), client.Height());
  if (picture) RenderInto(window, *picture, {0, 0});
  return picture;
}

void MoveMouse(Point screen) {
  Desktop& d = TheDesktop();
  d.cursor = screen;
  Window* under = detail::WindowFromScreenPoint(screen);
  // Moving onto a child of the window is not leaving it (the desktop reports no leave).
  const bool ontoChild = under && d.hovered && under->GetParent() == d.hovered;
  if (d.hovered && d.hovered != under && !ontoChild) {
    Window* left = d.hovered;
    if (Of(*left) && Of(*left)->m_leaveArmed) {
      Of(*left)->m_leaveArmed = false;
      left->OnMouseLeave();
    }
  }
  d.hovered = under;
  Deliver(PointerTarget(under), screen, &Window::OnMouseMove);
}

void PressLeft() {
  Desktop& d = TheDesktop();
  Window* target = PointerTarget(detail::WindowFromScreenPoint(d.cursor));
  d.leftDown = true;
  if (!target || !target->IsEnabled()) return;
  d.pressed = target;
  target->SetFocus();
  Deliver(target, d.cursor, &Window::OnLButtonDown);
}

void ReleaseLeft() {
  Desktop& d = TheDesktop();
  Window* target = PointerTarget(detail::WindowFromScreenPoint(d.cursor));
  d.leftDown = false;
  d.pressed = nullptr;
  Deliver(target, d.cursor, &Window::OnLButtonUp);
}

void DoubleClickLeft() {
  Desktop& d = TheDesktop();
  Window* target = PointerTarget(detail::WindowFromScreenPoint(d.cursor));
  d.leftDown = true;
  if (!target || !target->IsEnabled()) return;
  d.pressed = target;
  Deliver(target, d.cursor, &Window::OnLButtonDblClk);
}

void PressRight() {
  Desktop& d = TheDesktop();
  Deliver(d.capture ? d.capture : detail::WindowFromScreenPoint(d.cursor), d.cursor, &Window::OnRButtonDown);
}

void ReleaseRight() {
  Desktop& d = TheDesktop();
  Deliver(d.capture ? d.capture : detail::WindowFromScreenPoint(d.cursor), d.cursor, &Window::OnRButtonUp);
}

void PressKey(const KeyEvent& key) {
  Desktop& d = TheDesktop();
  Window* target = d.focus;
  if (!target && !d.topLevels.empty()) target = &d.topLevels.back()->GetWindow();
  if (!target) return;
  if (target->WalkPreTranslate(key) != KeyRoute::Taken) target->OnKeyDown(key);
}

}  // namespace os::offscreen

namespace os::detail {

std::unique_ptr<WindowBackend> CreateWindowBackend(Window& window) {
  return std::make_unique<offscreen::OffscreenBackend>(window);
}

Window* WindowFromScreenPoint(Point screen) {
  for (const Rect& other : offscreen::TheDesktop().otherPrograms)
    if (other.Contains(screen)) return nullptr;
  auto& list = offscreen::TheDesktop().topLevels;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Window& top = (*it)->GetWindow();
    if (!top.IsVisible() || top.IsMinimised() || !top.GetScreenRect().Contains(screen)) continue;
    const Point client = top.ScreenToClient(screen);
    // A keyed window's clear pixels let the pointer through over its children too.
    if ((*it)->m_hasColourKey && (*it)->IsTransparentAt(client)) continue;
    if (Window* child = offscreen::ChildAt(top, client)) return child;
    if ((*it)->IsTransparentAt(client)) continue;
    return &top;
  }
  return nullptr;
}

Point CursorScreenPos() { return offscreen::TheDesktop().cursor; }

}  // namespace os::detail
