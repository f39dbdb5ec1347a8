// The native side of a Window, one per implementation (GTK, offscreen). Internal to the
// windowing layer.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "os/window.h"

namespace os::detail {

// Sets out the native operations behind Window, so that the shared code needs no toolkit types. A
// backend is tied to one Window for life, by a reference, and cannot be copied. Its create call
// must succeed before Window stores it and forwards anything else to it.
class WindowBackend {
 public:
  explicit WindowBackend(Window& window) : m_window(window) {}
  // Virtual because Window owns the backend through a pointer to this base.
  virtual ~WindowBackend() = default;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  virtual bool CreateTopLevel(Window* owner, const Rect& screenRect, const TopLevelStyle& style) = 0;
  virtual bool CreateChild(WindowBackend& parent, const Rect& rect, bool visible) = 0;

  virtual Rect GetRect() const = 0;        // screen (top-level) or parent client (child)
  // Window converts between screen and client points with this rectangle's top-left corner, for
  // children as well as top-level windows.
  virtual Rect GetScreenRect() const = 0;
  virtual void SetRect(const Rect& rect) = 0;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
  virtual void Minimise() = 0;
  virtual bool IsMinimised() const = 0;
  virtual void Restore() = 0;
  virtual void Maximise() = 0;
  virtual void Unmaximise() = 0;
  virtual void Raise() = 0;

  virtual void SetText(std::string_view text) = 0;
  virtual std::string GetText() const = 0;
  virtual void Enable(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;

  virtual void Invalidate() = 0;
  virtual void SetRedraw(bool on) = 0;

  virtual void SetFocus() = 0;
  virtual bool HasFocus() const = 0;
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  virtual bool HasCapture() const = 0;
  virtual bool TrackMouseLeave() = 0;
  virtual void CancelMouseLeave() = 0;

  virtual void SetToolTip(std::string_view text) = 0;
  virtual void SetShapePicture(const Picture& picture) = 0;
  virtual void SetColourKey(Colour key) = 0;
  virtual void SetCursor(CursorShape cursor) = 0;
  virtual void SetIcon(const Picture& icon) = 0;
  virtual void SetFullScreen(bool on) = 0;
  virtual bool IsFullScreen() const = 0;

  Window& GetWindow() const { return m_window; }

 protected:
  // Stays valid because the Window owns this backend and releases it in Destroy, at the latest
  // from its destructor.
  Window& m_window;
};

// Made by the implementation linked in.
std::unique_ptr<WindowBackend> CreateWindowBackend(Window& window);
// A free function, since the lookup starts from a point and has no backend to ask.
Window* WindowFromScreenPoint(Point screen);
Point CursorScreenPos();

}  // namespace os::detail
