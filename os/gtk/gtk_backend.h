// GTK layer: the native window behind an os::Window. Internal to the layer; other GTK
// files of the layer (browser, tray, ...) use it to reach widgets.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "../common/window_backend.h"

namespace os::gtk {

class GtkBackend : public detail::WindowBackend {
 public:
  explicit GtkBackend(Window& window);
  ~GtkBackend() override;

  bool CreateTopLevel(Window* owner, const Rect& screenRect, const TopLevelStyle& style) override;
  bool CreateChild(WindowBackend& parent, const Rect& rect, bool visible) override;
  // A child around a widget made elsewhere in the layer (a web view); takes a reference.
  bool CreateChildAround(WindowBackend& parent, GtkWidget* widget, const Rect& rect, bool visible);

  Rect GetRect() const override { return m_rect; }
  Rect GetScreenRect() const override;
  void SetRect(const Rect& rect) override;

  void Show() override;
  void Hide() override;
  bool IsVisible() const override;
  void Minimise() override;
  // As the window manager says, or on its way there: asked and not answered yet (a toggle
  // pressed meanwhile must bring the window back, not minimise it again).
  bool IsMinimised() const override { return (m_state & GDK_WINDOW_STATE_ICONIFIED) != 0 || m_minimising; }
  void Restore() override;
  void Maximise() override;
  void Unmaximise() override;
  void Raise() override;

  void SetText(std::string_view text) override;
  std::string GetText() const override { return m_text; }
  void Enable(bool enabled) override;
  bool IsEnabled() const override;

  void Invalidate() override;
  void SetRedraw(bool on) override;

  void SetFocus() override;
  bool HasFocus() const override;
  void SetCapture() override;
  void ReleaseCapture() override;
  bool HasCapture() const override;
  bool TrackMouseLeave() override { m_leaveArmed = true; return true; }
  void CancelMouseLeave() override { m_leaveArmed = false; }

  void SetToolTip(std::string_view text) override;
  void SetShapePicture(const Picture& picture) override;
  void SetColourKey(Colour key) override;
  void SetCursor(CursorShape cursor) override;
  void SetIcon(const Picture& icon) override;
  void SetFullScreen(bool on) override;
  bool IsFullScreen() const override;

  GtkWidget* Widget() const { return m_widget; }        // the GtkWindow or the child widget
  GtkWidget* Container() const { return m_fixed; }      // where children go (top-level only)
  GtkBackend* Parent() const { return m_parent; }
  void UpdateShape();
  bool HasColourKey() const { return m_hasColourKey; }
  // Whether the pointer passes through this top-level window at a client point: a clear
  // pixel of its shape picture, or a pixel its colour key made clear.
  bool IsTransparentAt(Point client) const {
    if (m_shape) return Picture::AlphaOf(m_shape->PixelAt(client.x, client.y)) == 0;
    if (m_hasColourKey) return !m_keyedLook || Picture::AlphaOf(m_keyedLook->PixelAt(client.x, client.y)) == 0;
    return false;
  }

  // Signal handlers.
  static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self);
  static gboolean OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean OnButtonRelease(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self);
  static gboolean OnCrossing(GtkWidget*, GdkEventCrossing* event, gpointer self);
  static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean OnFocusOut(GtkWidget*, GdkEventFocus*, gpointer self);
  static gboolean OnFocusIn(GtkWidget* widget, GdkEventFocus*, gpointer self);
  static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static gboolean OnMapEvent(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnUnmapEvent(GtkWidget*, GdkEvent*, gpointer self);
  static void OnRealize(GtkWidget*, gpointer self);
  static void OnUnmap(GtkWidget*, gpointer self);

 private:
  void ConnectPointerSignals(GtkWidget* widget);
  void DrawKeyed(cairo_t* cr);
  void ScheduleKeyedRegion();
  static gboolean OnKeyedRegionDue(gpointer self);
  void ApplyShapeRegion(cairo_region_t* region);
  bool WindowManagerDoesFullScreen() const;
  void MoveResize(const Rect& rect);
  Point ClientPoint(double x, double y) const { return {static_cast<int>(x), static_cast<int>(y)}; }

  GtkWidget* m_widget = nullptr;
  GtkWidget* m_fixed = nullptr;
  GtkBackend* m_parent = nullptr;
  Rect m_rect;
  std::string m_text;
  std::unique_ptr<Picture> m_shape;
  bool m_hasColourKey = false;
  Colour m_colourKey = 0;
  // A keyed window's look as last drawn, key colour already made clear; its shape region
  // is taken from it, at most once per throttle interval after a draw.
  std::unique_ptr<Picture> m_keyedLook;
  guint m_keyedRegionTimer = 0;
  cairo_region_t* m_shapeRegion = nullptr;  // the shape (input and bounding) as last applied
  // The desktop's state of the window, as its last window-state event said.
  GdkWindowState m_state = static_cast<GdkWindowState>(0);
  bool m_mapped = false;           // the X server has mapped it (map-event, unmap-event)
  bool m_minimiseOnMap = false;    // minimised before it was mapped
  bool m_minimising = false;       // asked to minimise; the window manager has not answered
  bool m_showOnOwnerMap = false;   // shown before its owner was mapped
  bool m_maximiseAsked = false;    // since the last Unmaximise
  bool m_unmaximising = false;     // asked to unmaximise; the desktop has not said so yet
  std::optional<Rect> m_rectAfterUnmaximise;  // asked for meanwhile: sent again after
  bool m_fullScreenByHand = false; // no window manager does full screen: the layer covers the monitor
  Rect m_rectBeforeFullScreen;
  bool m_leaveArmed = false;
  bool m_capture = false;
  bool m_grabbed = false;
  bool m_redraw = true;
  CursorShape m_cursor = CursorShape::Arrow;
};

GtkBackend* BackendOf(const Window& window);
GtkWindow* TopLevelWidgetOf(const Window& window);
// Converts a GDK key event to a Windows key event; vk 0 when it has no Windows code.
KeyEvent ToKeyEvent(const GdkEventKey* event);

}  // namespace os::gtk
