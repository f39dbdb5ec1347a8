// Windows of the client: top-level windows (captionless popups, modal or not) and child
// windows (controls) placed on them. A feature class derives from Window, creates it, and
// overrides the handlers it needs, as an MFC window overrides its message handlers.
// The native side is a WindowBackend chosen at link time: GTK, or offscreen for tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "os/canvas.h"
#include "os/types.h"

namespace os {

namespace detail {
class WindowBackend;
}

// Mouse key state with a mouse event (MK_ values).
namespace mk {
constexpr unsigned LButton = 0x1;
constexpr unsigned RButton = 0x2;
constexpr unsigned Shift = 0x4;
constexpr unsigned Control = 0x8;
}  // namespace mk

// What a window's key pre-translation does with a key going down.
enum class KeyRoute {
  PassOn,            // not handled here: the walk goes on to the parent, then the owner
  Taken,             // taken here: the key goes no further
  ToFocusedControl,  // the window's own dialog handling gives it to the focused control
                     // (a page gets the whole key); the walk ends here
};

// Pointer shapes a window shows over its own area (its children show theirs).
enum class CursorShape { Arrow, SizeWE, SizeNS, SizeNWSE, SizeNESW };

// How a top-level window behaves.
struct TopLevelStyle {
  bool keepAbove = false;     // stays above normal windows
  bool skipTaskbar = false;   // not listed in the task bar
  bool translucent = false;   // per-pixel alpha (RGBA visual); transparent until painted
};

class Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creation. A top-level window is a captionless popup at a screen rectangle, hidden
  // until shown; its owner (or none) stays below it. A child is placed at a rectangle
  // of its parent's client area and carries a control id.
  bool CreateTopLevel(Window* owner, const Rect& screenRect, const TopLevelStyle& style = {});
  bool CreateChild(Window& parent, const Rect& rect, int controlId, bool visible = true);
  void Destroy();
  bool IsCreated() const { return m_backend != nullptr; }

  // Modal run of a top-level window: shows it (unless told not to, for a window that
  // shows itself once it is ready) and runs a nested loop until EndModal.
  int RunModal(bool showFirst = true);
  void EndModal(int result);
  bool IsModalRunning() const;

  // Geometry: screen coordinates for a top-level window, parent client coordinates for
  // a child. The client rectangle is always (0, 0, width, height).
  Rect GetRect() const;
  Rect GetScreenRect() const;
  Rect GetClientRect() const;
  void SetRect(const Rect& rect);
  void MoveTo(Point topLeft);
  Point ScreenToClient(Point screen) const;
  Point ClientToScreen(Point client) const;

  // Shows a top-level window in front with the keyboard, as the player's key press or
  // click that asked for it (the desktop may refuse the front to a window that comes
  // without one). An owned window is mapped only once its owner is.
  void Show();
  void Hide();
  bool IsVisible() const;
  // Minimising and full screen are asked of the desktop, which answers later; the state
  // read back is the desktop's. A window minimised before it is mapped is minimised once
  // the desktop has mapped it.
  void Minimise();
  bool IsMinimised() const;
  void Restore();  // back from minimised
  // The desktop's maximised state, asked for or given up. A maximised window keeps the
  // desktop's rectangle: SetRect after Unmaximise.
  void Maximise();
  void Unmaximise();
  void Raise();

  void SetText(std::string_view text);
  std::string GetText() const;

  void Enable(bool enabled);
  bool IsEnabled() const;

  // Painting: Invalidate asks for OnPaint soon; with redraw off nothing is drawn.
  void Invalidate();
  void SetRedraw(bool on);
  bool IsRedrawOn() const { return m_redraw; }

  void SetFocus();
  bool HasFocus() const;

  // Mouse capture: while held, pointer events go to this window wherever the pointer is.
  void SetCapture();
  void ReleaseCapture();
  bool HasCapture() const;
  // Arms one OnMouseLeave for when the pointer next leaves the window (TrackMouseEvent).
  bool TrackMouseLeave();
  void CancelMouseLeave();
  // The window of this process under a screen point, or none (WindowFromPoint).
  static Window* FromScreenPoint(Point screen);
  // The pointer position in screen coordinates.
  static Point GetCursorPos();

  // A tool tip over the whole window; empty text removes it.
  void SetToolTip(std::string_view text);

  // The pointer shape over this window's own area.
  void SetCursor(CursorShape cursor);
  CursorShape GetCursor() const { return m_cursor; }

  // The top-level window's icon, in the task bar and the window list.
  void SetIcon(const Picture& icon);

  // Asks the desktop to show the top-level window over the whole monitor, panels
  // included, or to stop doing so; OnSize follows. Where no window manager does full
  // screen, the layer covers the monitor itself and gives the rectangle back after.
  void SetFullScreen(bool on);
  bool IsFullScreen() const;

  // Per-pixel translucent window painted from a picture; input passes through pixels
  // whose alpha is 0.
  void SetShapePicture(const Picture& picture);
  // Pixels of exactly this colour in the window's own background are transparent and
  // let clicks through to the window below.
  void SetColourKey(Colour key);

  Window* GetParent() const { return m_parent; }
  Window* GetOwner() const { return m_owner; }
  int GetControlId() const { return m_controlId; }
  Window* GetChild(int controlId) const;
  const std::vector<Window*>& GetChildren() const { return m_children; }
  bool IsTopLevel() const { return m_parent == nullptr; }

  // The layer's access to the native side.
  detail::WindowBackend* Backend() const { return m_backend.get(); }

 protected:
  // For the layer's own controls that bring their native side (the browser control):
  // takes a child backend already made on the parent's and registers it as CreateChild
  // would.
  bool AttachChildBackend(std::unique_ptr<detail::WindowBackend> backend, Window& parent, int controlId);

 public:

  // ---- Handlers, called by the layer on the GUI thread ----
  virtual void OnCreate() {}                 // after the native window exists
  virtual void OnPaint(Canvas& canvas) { (void)canvas; }
  virtual void OnMove(Point topLeft) { (void)topLeft; }
  virtual void OnSize(Size size) { (void)size; }
  virtual void OnMouseMove(Point client, unsigned flags) { (void)client, (void)flags; }
  virtual void OnLButtonDown(Point client, unsigned flags) { (void)client, (void)flags; }
  virtual void OnLButtonUp(Point client, unsigned flags) { (void)client, (void)flags; }
  virtual void OnLButtonDblClk(Point client, unsigned flags) { (void)client, (void)flags; }
  virtual void OnRButtonDown(Point client, unsigned flags) { (void)client, (void)flags; }
  virtual void OnRButtonUp(Point client, unsigned flags) { (void)client, (void)flags; }
  virtual void OnMouseLeave() {}
  virtual void OnKillFocus() {}
  // A top-level window became the active one (the keyboard's).
  virtual void OnActivate() {}
  virtual void OnKeyDown(const KeyEvent& key) { (void)key; }
  // Key-down pre-translation, from the focused window up through its parents and owners.
  virtual KeyRoute PreTranslateKeyDown(const KeyEvent& key) { (void)key; return KeyRoute::PassOn; }
  // A child's command (a button's click) reaches its parent with the child's id.
  virtual void OnCommand(int controlId) { (void)controlId; }
  // The window is being destroyed: called first, while it and its children still exist.
  virtual void OnDestroy() {}
  // The user or the system asks a top-level window to close; the default ends a modal
  // run with IDCANCEL, or hides the window.
  virtual void OnClose();

  // Sends this child's command to its parent.
  void NotifyParentCommand();

  // Walks PreTranslateKeyDown from this window up to the first window that does not pass
  // the key on; PassOn when none stopped it.
  KeyRoute WalkPreTranslate(const KeyEvent& key);

 private:
  friend class detail::WindowBackend;
  std::unique_ptr<detail::WindowBackend> m_backend;
  Window* m_parent = nullptr;
  Window* m_owner = nullptr;
  int m_controlId = 0;
  bool m_redraw = true;
  bool m_destroying = false;
  CursorShape m_cursor = CursorShape::Arrow;
  std::vector<Window*> m_children;
  std::unique_ptr<struct ModalState> m_modal;
};

}  // namespace os
