// The toolkit-independent half of Window: bookkeeping of parents, children and owners,
// modal runs, and the key pre-translation walk.
#include "os/window.h"

#include <algorithm>

#include "os/application.h"
#include "window_backend.h"

namespace os {

// Keeps the tree of windows and passes native work to a backend that exists from a successful
// creation until Destroy; outside that span the forwarding calls do nothing or return an empty
// value. The backend is stored before OnCreate runs, so that hook can already use the window.
// Parents and children point at each other with raw pointers, which Destroy unlinks. A modal run
// keeps its loop and result in this struct, which RunModal frees only once the loop has returned
// and the window is destroyed.
struct ModalState {
  NestedLoop loop;
  int result = 0;
};

Window::Window() = default;

// The derived part is already gone here, so an OnDestroy reached from this call is Window's own; a
// class that needs its override to run must call Destroy earlier.
Window::~Window() { Destroy(); }

bool Window::CreateTopLevel(Window* owner, const Rect& screenRect, const TopLevelStyle& style) {
  if (m_backend) return false;
  auto backend = detail::CreateWindowBackend(*this);
  // The backend stays local until native creation succeeds, so a failure leaves the window
  // uncreated and another attempt is possible.
  if (!backend->CreateTopLevel(owner, screenRect, style)) return false;
  m_backend = std::move(backend);
  m_owner = owner;
  OnCreate();
  return true;
}

bool Window::CreateChild(Window& parent, const Rect& rect, int controlId, bool visible) {
  if (m_backend || !parent.m_backend) return false;
  auto backend = detail::CreateWindowBackend(*this);
  if (!backend->CreateChild(*parent.m_backend, rect, visible)) return false;
  return AttachChildBackend(std::move(backend), parent, controlId);
}

// Takes ownership of a backend whose native side is already made; when refused, the backend is
// destroyed with the parameter.
bool Window::AttachChildBackend(std::unique_ptr<detail::WindowBackend> backend, Window& parent, int controlId) {
  if (m_backend || !backend) return false;
  m_backend = std::move(backend);
  m_parent = &parent;
  m_controlId = controlId;
  parent.m_children.push_back(this);
  OnCreate();
  return true;
}

void Window::Destroy() {
  if (!m_backend || m_destroying) return;
  // Stops a second entry when OnDestroy, or anything it calls, asks for Destroy again.
  m_destroying = true;
  OnDestroy();
  // Children first, so no native child outlives its parent.
  while (!m_children.empty()) m_children.back()->Destroy();
  // Leaving the parent's list is also what ends the parent's own loop in Destroy, which keeps
  // taking the last child until none is left.
  if (m_parent) {
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // Lets RunModal return when the window is destroyed during its run; the result is then 0 unless
  // EndModal had set one.
  if (m_modal && m_modal->loop.IsRunning()) m_modal->loop.Quit();
  m_backend.reset();
  m_parent = nullptr;
  m_destroying = false;
}

// Blocks until the loop ends, then destroys the window, so a further run needs a new creation; -1
// means there was no window to run.
int Window::RunModal(bool showFirst) {
  if (!m_backend) return -1;
  m_modal = std::make_unique<ModalState>();
  if (showFirst) Show();
  m_modal->loop.Run();
  // Copied out because the state holding it is freed before the return.
  const int result = m_modal->result;
  // Does nothing if the window was already destroyed inside the loop.
  Destroy();
  m_modal.reset();
  return result;
}

void Window::EndModal(int result) {
  if (!m_modal) return;
  m_modal->result = result;
  m_modal->loop.Quit();
}

bool Window::IsModalRunning() const { return m_modal && m_modal->loop.IsRunning(); }

// A window that is not modal is only hidden: its backend and children stay, and Show can bring it
// back.
void Window::OnClose() {
  if (m_modal) EndModal(IDCANCEL);
  else Hide();
}

Rect Window::GetRect() const { return m_backend ? m_backend->GetRect() : Rect{}; }
Rect Window::GetScreenRect() const { return m_backend ? m_backend->GetScreenRect() : Rect{}; }
Rect Window::GetClientRect() const {
  const Rect r = GetRect();
  return {0, 0, r.Width(), r.Height()};
}
void Window::SetRect(const Rect& rect) {
  if (m_backend) m_backend->SetRect(rect);
}
void Window::MoveTo(Point topLeft) {
  const Rect r = GetRect();
  SetRect(Rect::FromXYWH(topLeft.x, topLeft.y, r.Width(), r.Height()));
}
// With the window's screen corner at (100, 50), the screen point (130, 70) becomes (30, 20).
Point Window::ScreenToClient(Point screen) const {
  const Rect r = GetScreenRect();
  return {screen.x - r.left, screen.y - r.top};
}
Point Window::ClientToScreen(Point client) const {
  const Rect r = GetScreenRect();
  return {client.x + r.left, client.y + r.top};
}

void Window::Show() { if (m_backend) m_backend->Show(); }
void Window::Hide() { if (m_backend) m_backend->Hide(); }
bool Window::IsVisible() const { return m_backend && m_backend->IsVisible(); }
void Window::Minimise() { if (m_backend) m_backend->Minimise(); }
bool Window::IsMinimised() const { return m_backend && m_backend->IsMinimised(); }
void Window::Restore() { if (m_backend) m_backend->Restore(); }
void Window::Maximise() { if (m_backend) m_backend->Maximise(); }
void Window::Unmaximise() { if (m_backend) m_backend->Unmaximise(); }
void Window::Raise() { if (m_backend) m_backend->Raise(); }

void Window::SetText(std::string_view text) { if (m_backend) m_backend->SetText(text); }
std::string Window::GetText() const { return m_backend ? m_backend->GetText() : std::string(); }
void Window::Enable(bool enabled) { if (m_backend) m_backend->Enable(enabled); }
bool Window::IsEnabled() const { return m_backend && m_backend->IsEnabled(); }

// Requests made while redraw is off are dropped here, not saved for later.
void Window::Invalidate() { if (m_backend && m_redraw) m_backend->Invalidate(); }
void Window::SetRedraw(bool on) {
  m_redraw = on;
  if (m_backend) m_backend->SetRedraw(on);
}

void Window::SetFocus() { if (m_backend) m_backend->SetFocus(); }
bool Window::HasFocus() const { return m_backend && m_backend->HasFocus(); }
void Window::SetCapture() { if (m_backend) m_backend->SetCapture(); }
void Window::ReleaseCapture() { if (m_backend) m_backend->ReleaseCapture(); }
bool Window::HasCapture() const { return m_backend && m_backend->HasCapture(); }
bool Window::TrackMouseLeave() { return m_backend && m_backend->TrackMouseLeave(); }
void Window::CancelMouseLeave() { if (m_backend) m_backend->CancelMouseLeave(); }
Window* Window::FromScreenPoint(Point screen) { return detail::WindowFromScreenPoint(screen); }
Point Window::GetCursorPos() { return detail::CursorScreenPos(); }

void Window::SetToolTip(std::string_view text) { if (m_backend) m_backend->SetToolTip(text); }
void Window::SetShapePicture(const Picture& picture) { if (m_backend) m_backend->SetShapePicture(picture); }
void Window::SetColourKey(Colour key) { if (m_backend) m_backend->SetColourKey(key); }
void Window::SetCursor(CursorShape cursor) {
  if (cursor == m_cursor) return;
  m_cursor = cursor;
  if (m_backend) m_backend->SetCursor(cursor);
}
void Window::SetIcon(const Picture& icon) { if (m_backend) m_backend->SetIcon(icon); }
void Window::SetFullScreen(bool on) { if (m_backend) m_backend->SetFullScreen(on); }
bool Window::IsFullScreen() const { return m_backend && m_backend->IsFullScreen(); }

// Looks at direct children only; if two share an id, the one attached first is returned.
Window* Window::GetChild(int controlId) const {
  for (Window* child : m_children)
    if (child->m_controlId == controlId) return child;
  return nullptr;
}

void Window::NotifyParentCommand() {
  if (m_parent) m_parent->OnCommand(m_controlId);
}

KeyRoute Window::WalkPreTranslate(const KeyEvent& key) {
  // From this window up through its parents; from a top-level window on to its owner.
  for (Window* w = this; w != nullptr; w = w->m_parent ? w->m_parent : w->m_owner) {
    // The first answer other than PassOn ends the walk, so a child can keep a key from its parent.
    const KeyRoute route = w->PreTranslateKeyDown(key);
    if (route != KeyRoute::PassOn) return route;
  }
  return KeyRoute::PassOn;
}

}  // namespace os
