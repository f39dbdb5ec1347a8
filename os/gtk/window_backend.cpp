// GTK layer: windows. A top-level window is an undecorated GtkWindow holding a GtkFixed
// for its children; a child is a GtkDrawingArea (or a widget made elsewhere in the layer)
// placed on its parent's GtkFixed. Pointer, key, focus and geometry events become the
// os::Window handlers.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "clip_fixed.h"
#include "os/application.h"
#include "gtk_backend.h"
#include "layer_state.h"
#include "screen_stack.h"
#include "user_action.h"
#include "window_manager.h"

namespace os::gtk {
namespace {

constexpr const char* kBackendKey = "lc-window-backend";

std::vector<GtkBackend*>& TopLevels() { return Layer().windows.topLevels; }

GtkBackend* FromWidget(GtkWidget* widget) {
  for (GtkWidget* w = widget; w != nullptr; w = gtk_widget_get_parent(w)) {
    if (auto* b = static_cast<GtkBackend*>(g_object_get_data(G_OBJECT(w), kBackendKey))) return b;
  }
  return nullptr;
}

// The window an event is for: the owner of its GdkWindow, not the widget the signal
// bubbled up to. A child's unhandled event (a web view's) reaches its top-level's handlers
// too, in the child's coordinates, and is not the top-level's own.
GtkBackend* TargetOf(const GdkEvent* event) {
  GtkWidget* widget = gtk_get_event_widget(const_cast<GdkEvent*>(event));
  return widget ? FromWidget(widget) : nullptr;
}

// Whether the next queued event is the double-click event GDK adds right after the second
// press of a double click (the order is press, release, press, double-click, release).
bool DoubleClickFollows(const GdkEventButton* press) {
  GdkEvent* next = gdk_event_peek();
  if (!next) return false;
  const bool follows = next->type == GDK_2BUTTON_PRESS && next->button.window == press->window &&
                       next->button.button == press->button && next->button.time == press->time;
  gdk_event_free(next);
  return follows;
}

unsigned MouseFlags(guint state) {
  unsigned flags = 0;
  if (state & GDK_BUTTON1_MASK) flags |= mk::LButton;
  if (state & GDK_BUTTON3_MASK) flags |= mk::RButton;
  if (state & GDK_SHIFT_MASK) flags |= mk::Shift;
  if (state & GDK_CONTROL_MASK) flags |= mk::Control;
  return flags;
}

}  // namespace

GtkBackend* BackendOf(const Window& window) { return static_cast<GtkBackend*>(window.Backend()); }

GtkWindow* TopLevelWidgetOf(const Window& window) {
  const Window* w = &window;
  while (w->GetParent()) w = w->GetParent();
  GtkBackend* b = BackendOf(*w);
  return b ? GTK_WINDOW(b->Widget()) : nullptr;
}

GtkBackend::GtkBackend(Window& window) : WindowBackend(window) {}

GtkBackend::~GtkBackend() {
  if (m_keyedRegionTimer) g_source_remove(m_keyedRegionTimer);
  if (m_shapeRegion) cairo_region_destroy(m_shapeRegion);
  if (LayerRunning()) {  // a window outliving the layer's end is in no list
    auto& list = TopLevels();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  if (m_grabbed) ReleaseCapture();
  if (m_widget) {
    g_object_set_data(G_OBJECT(m_widget), kBackendKey, nullptr);
    g_signal_handlers_disconnect_by_data(m_widget, this);
    gtk_widget_destroy(m_widget);
    g_object_unref(m_widget);
  }
}

void GtkBackend::ConnectPointerSignals(GtkWidget* widget) {
  gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                    GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_KEY_PRESS_MASK |
                                    GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK);
  g_signal_connect(widget, "button-press-event", G_CALLBACK(OnButtonPress), this);
  g_signal_connect(widget, "button-release-event", G_CALLBACK(OnButtonRelease), this);
  g_signal_connect(widget, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(widget, "enter-notify-event", G_CALLBACK(OnCrossing), this);
  g_signal_connect(widget, "leave-notify-event", G_CALLBACK(OnCrossing), this);
  g_signal_connect(widget, "focus-out-event", G_CALLBACK(OnFocusOut), this);
}

bool GtkBackend::CreateTopLevel(Window* owner, const Rect& screenRect, const TopLevelStyle& style) {
  m_widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  g_object_ref_sink(m_widget);
  g_object_set_data(G_OBJECT(m_widget), kBackendKey, this);
  GtkWindow* window = GTK_WINDOW(m_widget);
  gtk_window_set_decorated(window, FALSE);
  gtk_widget_set_app_paintable(m_widget, TRUE);
  if (style.translucent) {
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(m_widget)))
      gtk_widget_set_visual(m_widget, rgba);
  }
  if (style.keepAbove) gtk_window_set_keep_above(window, TRUE);
  if (style.skipTaskbar) gtk_window_set_skip_taskbar_hint(window, TRUE);
  if (owner) {
    if (GtkBackend* ob = BackendOf(*owner)) gtk_window_set_transient_for(window, GTK_WINDOW(ob->Widget()));
  }
  gtk_window_set_gravity(window, GDK_GRAVITY_NORTH_WEST);
  m_fixed = ClipFixedNew();
  gtk_container_add(GTK_CONTAINER(m_widget), m_fixed);
  gtk_widget_show(m_fixed);
  m_rect = screenRect;
  gtk_window_move(window, screenRect.left, screenRect.top);
  gtk_window_set_default_size(window, std::max(1, screenRect.Width()), std::max(1, screenRect.Height()));
  gtk_window_resize(window, std::max(1, screenRect.Width()), std::max(1, screenRect.Height()));
  ConnectPointerSignals(m_widget);
  g_signal_connect(m_widget, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(m_widget, "key-press-event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect(m_widget, "configure-event", G_CALLBACK(OnConfigure), this);
  g_signal_connect(m_widget, "focus-in-event", G_CALLBACK(OnFocusIn), this);
  g_signal_connect(m_widget, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(m_widget, "window-state-event", G_CALLBACK(OnWindowState), this);
  g_signal_connect(m_widget, "map-event", G_CALLBACK(OnMapEvent), this);
  g_signal_connect(m_widget, "unmap-event", G_CALLBACK(OnUnmapEvent), this);
  g_signal_connect(m_widget, "realize", G_CALLBACK(OnRealize), this);
  g_signal_connect(m_widget, "unmap", G_CALLBACK(OnUnmap), this);
  gtk_widget_realize(m_widget);
  TopLevels().push_back(this);
  return true;
}

bool GtkBackend::CreateChild(WindowBackend& parent, const Rect& rect, bool visible) {
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_set_can_focus(area, TRUE);
  ConnectPointerSignals(area);
  g_signal_connect(area, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(area, "key-press-event", G_CALLBACK(OnKeyPress), this);
  g_signal_connect(area, "realize", G_CALLBACK(OnRealize), this);
  return CreateChildAround(parent, area, rect, visible);
}

bool GtkBackend::CreateChildAround(WindowBackend& parent, GtkWidget* widget, const Rect& rect, bool visible) {
  auto* p = static_cast<GtkBackend*>(&parent);
  if (!p->m_fixed) {  // children sit on top-level windows only
    g_object_ref_sink(widget);
    g_object_unref(widget);
    return false;
  }
  m_parent = p;
  m_widget = widget;
  g_object_ref_sink(m_widget);
  g_object_set_data(G_OBJECT(m_widget), kBackendKey, this);
  m_rect = rect;
  gtk_widget_set_size_request(m_widget, std::max(0, rect.Width()), std::max(0, rect.Height()));
  gtk_fixed_put(GTK_FIXED(p->m_fixed), m_widget, rect.left, rect.top);
  if (visible) gtk_widget_show(m_widget);
  p->UpdateShape();
  return true;
}

Rect GtkBackend::GetScreenRect() const {
  if (!m_parent) return m_rect;
  const Rect p = m_parent->GetScreenRect();
  return m_rect.Offset(p.left, p.top);
}

void GtkBackend::SetRect(const Rect& rect) {
  const Rect old = m_rect;
  m_rect = rect;
  if (m_parent) {
    gtk_widget_set_size_request(m_widget, std::max(0, rect.Width()), std::max(0, rect.Height()));
    gtk_fixed_move(GTK_FIXED(m_parent->m_fixed), m_widget, rect.left, rect.top);
    m_parent->UpdateShape();
  } else if (m_maximiseAsked && gtk_widget_get_mapped(m_widget) &&
             WindowManagerSupports(m_widget, "_NET_WM_STATE_MAXIMIZED_VERT")) {
    // The window manager sizes a maximised window. A rectangle sent anyway is ignored, or,
    // covering the monitor, taken by mutter for a legacy full-screen request.
  } else {
    if (m_unmaximising) m_rectAfterUnmaximise = rect;
    MoveResize(rect);
  }
  if (old.TopLeft() != rect.TopLeft()) m_window.OnMove(rect.TopLeft());
  if (old.Width() != rect.Width() || old.Height() != rect.Height()) m_window.OnSize({rect.Width(), rect.Height()});
}

void GtkBackend::MoveResize(const Rect& rect) {
  gtk_window_move(GTK_WINDOW(m_widget), rect.left, rect.top);
  gtk_window_resize(GTK_WINDOW(m_widget), std::max(1, rect.Width()), std::max(1, rect.Height()));
}

void GtkBackend::Show() {
  if (m_parent) {
    gtk_widget_show(m_widget);
    m_parent->UpdateShape();
    return;
  }
  m_minimiseOnMap = m_minimising = false;
  // WM_TRANSIENT_FOR must name a window the window manager already manages, or it is
  // ignored (mutter) and the pair is not kept stacked: an owned window waits for its owner.
  const Window* owner = m_window.GetOwner();
  if (GtkBackend* ob = owner ? BackendOf(*owner) : nullptr; ob && !ob->m_mapped) {
    m_showOnOwnerMap = true;
    return;
  }
  m_showOnOwnerMap = false;
  if (!gtk_widget_get_mapped(m_widget)) gtk_window_move(GTK_WINDOW(m_widget), m_rect.left, m_rect.top);
  // Shown, brought back from minimised, raised and given the keyboard with the time of
  // the player's action, which focus-stealing prevention compares with the active window's.
  gtk_window_present_with_time(GTK_WINDOW(m_widget), UserActionTime(m_widget));
  UpdateShape();  // mapping the window drops a shape set before
  Raise();
}

void GtkBackend::Hide() {
  if (!m_parent) m_showOnOwnerMap = m_minimiseOnMap = m_minimising = false;
  gtk_widget_hide(m_widget);
  if (m_parent) m_parent->UpdateShape();
}

bool GtkBackend::IsVisible() const {
  return gtk_widget_get_visible(m_widget) && (!m_parent || m_parent->IsVisible());
}

void GtkBackend::Minimise() {
  if (m_parent) return;
  // Minimised before the window manager has mapped it, a window may come back mapped, or
  // stay minimised while GDK says otherwise: it is minimised once mapped.
  if (!m_mapped) {
    m_minimiseOnMap = m_minimising = gtk_widget_get_visible(m_widget);
    return;
  }
  // Only a window manager answers; without one the window stays as it is.
  m_minimising = WindowManagerSupports(m_widget, "_NET_WM_STATE_HIDDEN");
  gtk_window_iconify(GTK_WINDOW(m_widget));
}

void GtkBackend::Restore() {
  if (m_parent) return;
  m_minimiseOnMap = m_minimising = false;
  gtk_window_deiconify(GTK_WINDOW(m_widget));
  const std::vector<GtkBackend*> snapshot = TopLevels();  // owned windows come back too
  for (GtkBackend* owned : snapshot)
    if (owned->m_window.GetOwner() == &m_window && owned->IsMinimised()) owned->Restore();
}

void GtkBackend::Maximise() {
  if (m_parent) return;
  m_unmaximising = false;
  m_maximiseAsked = true;
  gtk_window_maximize(GTK_WINDOW(m_widget));
}

void GtkBackend::Unmaximise() {
  if (m_parent) return;
  // The window manager ignores a new rectangle for a maximised window (or one it is about
  // to maximise): the one asked for next is sent again once it says the window is no
  // longer maximised.
  m_unmaximising = m_maximiseAsked || (m_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  m_maximiseAsked = false;
  m_rectAfterUnmaximise.reset();
  gtk_window_unmaximize(GTK_WINDOW(m_widget));
}

void GtkBackend::Raise() {
  if (m_parent) return;
  auto& list = TopLevels();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);
  if (gtk_widget_get_realized(m_widget)) gdk_window_raise(gtk_widget_get_window(m_widget));
  // Owned windows stay above their owner, as the desktop keeps them on Windows; without
  // a window manager nobody else would restack them.
  const std::vector<GtkBackend*> snapshot = list;
  for (GtkBackend* b : snapshot)
    if (b != this && b->m_window.GetOwner() == &m_window) b->Raise();
}

void GtkBackend::SetText(std::string_view text) {
  m_text = std::string(text);
  if (!m_parent) gtk_window_set_title(GTK_WINDOW(m_widget), m_text.c_str());
  else gtk_widget_queue_draw(m_widget);
}

void GtkBackend::Enable(bool enabled) {
  gtk_widget_set_sensitive(m_widget, enabled);
  gtk_widget_queue_draw(m_widget);  // a control draws its disabled look itself
}
bool GtkBackend::IsEnabled() const { return gtk_widget_is_sensitive(m_widget); }

void GtkBackend::Invalidate() { gtk_widget_queue_draw(m_widget); }

void GtkBackend::SetRedraw(bool on) {
  m_redraw = on;
  if (on) gtk_widget_queue_draw(m_widget);
  if (m_parent) m_parent->UpdateShape();
}

void GtkBackend::SetFocus() {
  if (!m_parent) {
    gtk_window_present(GTK_WINDOW(m_widget));
    return;
  }
  gtk_widget_grab_focus(m_widget);
}

bool GtkBackend::HasFocus() const { return gtk_widget_has_focus(m_widget); }

void GtkBackend::SetCapture() {
  m_capture = true;
  GdkWindow* gdkWindow = gtk_widget_get_window(m_widget);
  if (!gdkWindow || m_grabbed) return;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(gdkWindow));
  m_grabbed = gdk_seat_grab(seat, gdkWindow, GDK_SEAT_CAPABILITY_ALL_POINTING, FALSE, nullptr, nullptr, nullptr,
                            nullptr) == GDK_GRAB_SUCCESS;
}

void GtkBackend::ReleaseCapture() {
  m_capture = false;
  if (!m_grabbed) return;
  m_grabbed = false;
  if (GdkWindow* gdkWindow = gtk_widget_get_window(m_widget))
    gdk_seat_ungrab(gdk_display_get_default_seat(gdk_window_get_display(gdkWindow)));
}

bool GtkBackend::HasCapture() const { return m_capture; }

void GtkBackend::SetToolTip(std::string_view text) {
  const std::string tip(text);
  gtk_widget_set_tooltip_text(m_widget, tip.empty() ? nullptr : tip.c_str());
}

namespace {
const char* CursorName(CursorShape cursor) {
  switch (cursor) {
    case CursorShape::SizeWE: return "ew-resize";
    case CursorShape::SizeNS: return "ns-resize";
    case CursorShape::SizeNWSE: return "nwse-resize";
    case CursorShape::SizeNESW: return "nesw-resize";
    case CursorShape::Arrow: break;
  }
  return "default";
}
}  // namespace

void GtkBackend::SetCursor(CursorShape cursor) {
  m_cursor = cursor;
  GdkWindow* gdkWindow = gtk_widget_get_window(m_widget);
  if (!gdkWindow) return;  // applied when realized
  GdkCursor* shape = gdk_cursor_new_from_name(gdk_window_get_display(gdkWindow), CursorName(cursor));
  gdk_window_set_cursor(gdkWindow, shape);
  if (shape) g_object_unref(shape);
}

void GtkBackend::OnRealize(GtkWidget*, gpointer self) {
  // Set on every window of ours, children included: an X window without a cursor of its
  // own shows its parent's, and a control must not keep its parent's resize arrow.
  auto* b = static_cast<GtkBackend*>(self);
  b->SetCursor(b->m_cursor);
}

void GtkBackend::SetIcon(const Picture& icon) {
  if (m_parent) return;
  auto* surface = static_cast<cairo_surface_t*>(icon.NativeSurface());
  cairo_surface_flush(surface);
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(surface, 0, 0, icon.Width(), icon.Height());
  if (!pixbuf) return;
  // The big and the small icon: the desktop picks the size it shows.
  GList* list = nullptr;
  for (int size : {16, 32, 48}) {
    if (size < icon.Width()) list = g_list_append(list, gdk_pixbuf_scale_simple(pixbuf, size, size, GDK_INTERP_BILINEAR));
  }
  list = g_list_append(list, pixbuf);
  gtk_window_set_icon_list(GTK_WINDOW(m_widget), list);
  g_list_free_full(list, g_object_unref);
}

bool GtkBackend::WindowManagerDoesFullScreen() const {
  return WindowManagerSupports(m_widget, "_NET_WM_STATE_FULLSCREEN");
}

void GtkBackend::SetFullScreen(bool on) {
  if (m_parent) return;
  // Full screen is a state of the window the window manager keeps; withdrawing the window
  // around the request would lose it.
  if (WindowManagerDoesFullScreen()) {
    if (on) gtk_window_fullscreen(GTK_WINDOW(m_widget));
    else gtk_window_unfullscreen(GTK_WINDOW(m_widget));
    return;
  }
  if (on == m_fullScreenByHand) return;
  m_fullScreenByHand = on;
  if (on) {
    m_rectBeforeFullScreen = m_rect;
    const Size screen = GetScreenSize();
    SetRect(Rect::FromXYWH(0, 0, screen.cx, screen.cy));
    Raise();
  } else {
    SetRect(m_rectBeforeFullScreen);
  }
}

bool GtkBackend::IsFullScreen() const {
  if (m_parent) return false;
  return WindowManagerDoesFullScreen() ? (m_state & GDK_WINDOW_STATE_FULLSCREEN) != 0 : m_fullScreenByHand;
}

gboolean GtkBackend::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  auto* b = static_cast<GtkBackend*>(self);
  // With redraw off nothing of this window is drawn, its children included.
  if (!b->m_redraw) return TRUE;
  if (!b->m_parent && b->m_hasColourKey) {
    b->DrawKeyed(cr);
    return TRUE;  // the children were drawn with it
  }
  if (!b->m_parent) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    if (b->m_shape) {
      cairo_set_source_surface(cr, static_cast<cairo_surface_t*>(b->m_shape->NativeSurface()), 0, 0);
      cairo_paint(cr);
    }
    cairo_restore(cr);
  }
  Canvas canvas(cr, {gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)});
  cairo_save(cr);
  b->m_window.OnPaint(canvas);
  cairo_restore(cr);
  return FALSE;
}

gboolean GtkBackend::OnButtonPress(GtkWidget* widget, GdkEventButton* event, gpointer self) {
  auto* b = static_cast<GtkBackend*>(self);
  if (TargetOf(reinterpret_cast<GdkEvent*>(event)) != b) return FALSE;
  const Point p = b->ClientPoint(event->x, event->y);
  const unsigned flags = MouseFlags(event->state);
  if (event->button == 1) {
    if (event->type == GDK_2BUTTON_PRESS) {
      b->m_window.OnLButtonDblClk(p, flags | mk::LButton);
    } else if (event->type == GDK_BUTTON_PRESS) {
      if (b->m_parent && gtk_widget_get_can_focus(widget)) gtk_widget_grab_focus(widget);
      // The second press of a double click is reported once, as the double click that
      // GDK queues right behind it (Windows sends no button-down for it either).
      if (!DoubleClickFollows(event)) b->m_window.OnLButtonDown(p, flags | mk::LButton);
    }
  } else if (event->button == 3 && event->type == GDK_BUTTON_PRESS) {
    b->m_window.OnRButtonDown(p, flags | mk::RButton);
  }
  return TRUE;
}

gboolean GtkBackend::OnButtonRelease(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* b = static_cast<GtkBackend*>(self);
  if (TargetOf(reinterpret_cast<GdkEvent*>(event)) != b) return FALSE;
  const Point p = b->ClientPoint(event->x, event->y);
  if (event->button == 1) b->m_window.OnLButtonUp(p, MouseFlags(event->state) & ~mk::LButton);
  else if (event->button == 3) b->m_window.OnRButtonUp(p, MouseFlags(event->state) & ~mk::RButton);
  return TRUE;
}

gboolean GtkBackend::OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
  auto* b = static_cast<GtkBackend*>(self);
  if (TargetOf(reinterpret_cast<GdkEvent*>(event)) != b) return FALSE;
  b->m_window.OnMouseMove(b->ClientPoint(event->x, event->y), MouseFlags(event->state));
  return TRUE;
}

gboolean GtkBackend::OnCrossing(GtkWidget* widget, GdkEventCrossing* event, gpointer self) {
  auto* b = static_cast<GtkBackend*>(self);
  // GDK holds back the last motion event until the frame clock flushes the queue, and
  // asks for that flush only when the motion is alone in the queue. A motion queued
  // behind the crossing events of a child window (entering it, or leaving it during a
  // press) therefore waited for the next input event; ask for the flush here.
  if (GdkFrameClock* clock = gtk_widget_get_frame_clock(widget))
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_FLUSH_EVENTS);
  // Only the window's own crossings count (not a child's, bubbled up), and entering a
  // child window of ours is not leaving.
  if (TargetOf(reinterpret_cast<GdkEvent*>(event)) != b) return FALSE;
  if (event->detail == GDK_NOTIFY_INFERIOR) return FALSE;
  if (event->type == GDK_LEAVE_NOTIFY && b->m_leaveArmed) {
    b->m_leaveArmed = false;
    b->m_window.OnMouseLeave();
  }
  return FALSE;
}

gboolean GtkBackend::OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer self) {
  auto* b = static_cast<GtkBackend*>(self);
  const KeyEvent key = ToKeyEvent(event);
  if (b->m_parent) {  // a focused child of ours: its own key handling
    b->m_window.OnKeyDown(key);
    return TRUE;
  }
  // Top level: pre-translate from the focused widget's window up, before GTK hands the
  // key to the focused widget (a web page, for one). A key not taken goes on to it whole,
  // with its modifiers and input method.
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget));
  GtkBackend* target = focus ? FromWidget(focus) : b;
  if (!target) target = b;
  if (key.vk != 0 && target->m_window.WalkPreTranslate(key) == KeyRoute::Taken) return TRUE;
  if (target == b) {
    b->m_window.OnKeyDown(key);
  }
  return FALSE;
}

gboolean GtkBackend::OnFocusIn(GtkWidget* widget, GdkEventFocus*, gpointer self) {
  auto* b = static_cast<GtkBackend*>(self);
  if (widget == b->m_widget && !b->m_parent) b->m_window.OnActivate();
  return FALSE;
}

gboolean GtkBackend::OnFocusOut(GtkWidget*, GdkEventFocus*, gpointer self) {
  static_cast<GtkBackend*>(self)->m_window.OnKillFocus();
  return FALSE;
}

gboolean GtkBackend::OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
  auto* b = static_cast<GtkBackend*>(self);
  const Rect now = Rect::FromXYWH(event->x, event->y, event->width, event->height);
  const Rect old = b->m_rect;
  if (now == old) return FALSE;
  b->m_rect = now;
  if (old.TopLeft() != now.TopLeft()) b->m_window.OnMove(now.TopLeft());
  if (old.Width() != now.Width() || old.Height() != now.Height()) b->m_window.OnSize({now.Width(), now.Height()});
  return FALSE;
}

gboolean GtkBackend::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkBackend*>(self)->m_window.OnClose();
  return TRUE;  // the window decides; GTK never destroys it on its own
}

gboolean GtkBackend::OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto* b = static_cast<GtkBackend*>(self);
  const bool wasMinimised = b->IsMinimised();
  b->m_state = event->new_window_state;
  if (event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) b->m_minimising = false;
  // Brought back from the task bar: its owned windows come back with it.
  if (wasMinimised && !b->IsMinimised()) {
    const std::vector<GtkBackend*> snapshot = TopLevels();
    for (GtkBackend* owned : snapshot)
      if (owned->m_window.GetOwner() == &b->m_window && owned->IsMinimised()) owned->Restore();
  }
  if (b->m_unmaximising && (event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) &&
      !(b->m_state & GDK_WINDOW_STATE_MAXIMIZED)) {
    b->m_unmaximising = false;
    if (b->m_rectAfterUnmaximise) b->MoveResize(*b->m_rectAfterUnmaximise);
    b->m_rectAfterUnmaximise.reset();
  }
  return FALSE;
}

gboolean GtkBackend::OnMapEvent(GtkWidget*, GdkEvent*, gpointer self) {
  auto* b = static_cast<GtkBackend*>(self);
  b->m_mapped = true;
  if (b->m_minimiseOnMap) {
    b->m_minimiseOnMap = false;
    b->m_minimising = WindowManagerSupports(b->m_widget, "_NET_WM_STATE_HIDDEN");
    gtk_window_iconify(GTK_WINDOW(b->m_widget));
  }
  const std::vector<GtkBackend*> snapshot = TopLevels();
  for (GtkBackend* owned : snapshot)
    if (owned->m_showOnOwnerMap && owned->m_window.GetOwner() == &b->m_window) owned->Show();
  return FALSE;
}

gboolean GtkBackend::OnUnmapEvent(GtkWidget*, GdkEvent*, gpointer self) {
  static_cast<GtkBackend*>(self)->m_mapped = false;
  return FALSE;
}

KeyEvent ToKeyEvent(const GdkEventKey* event) {
  KeyEvent key;
  key.ctrl = (event->state & GDK_CONTROL_MASK) != 0;
  key.shift = (event->state & GDK_SHIFT_MASK) != 0;
  key.alt = (event->state & GDK_MOD1_MASK) != 0;
  const guint kv = gdk_keyval_to_upper(event->keyval);
  if (kv >= GDK_KEY_F1 && kv <= GDK_KEY_F12) key.vk = vk::F1 + static_cast<int>(kv - GDK_KEY_F1);
  else if ((kv >= GDK_KEY_A && kv <= GDK_KEY_Z) || (kv >= GDK_KEY_0 && kv <= GDK_KEY_9)) key.vk = static_cast<int>(kv);
  else {
    switch (kv) {
      case GDK_KEY_Return: case GDK_KEY_KP_Enter: key.vk = vk::Return; break;
      case GDK_KEY_Escape: key.vk = vk::Escape; break;
      case GDK_KEY_Tab: case GDK_KEY_ISO_Left_Tab: key.vk = vk::Tab; break;
      case GDK_KEY_BackSpace: key.vk = vk::Back; break;
      case GDK_KEY_space: key.vk = vk::Space; break;
      case GDK_KEY_Page_Up: key.vk = vk::Prior; break;
      case GDK_KEY_Page_Down: key.vk = vk::Next; break;
      case GDK_KEY_Home: key.vk = vk::Home; break;
      case GDK_KEY_End: key.vk = vk::End; break;
      case GDK_KEY_Left: key.vk = vk::Left; break;
      case GDK_KEY_Up: key.vk = vk::Up; break;
      case GDK_KEY_Right: key.vk = vk::Right; break;
      case GDK_KEY_Down: key.vk = vk::Down; break;
      case GDK_KEY_Delete: key.vk = vk::Delete; break;
      case GDK_KEY_Shift_L: case GDK_KEY_Shift_R: key.vk = vk::Shift; break;
      case GDK_KEY_Control_L: case GDK_KEY_Control_R: key.vk = vk::Control; break;
      case GDK_KEY_Alt_L: case GDK_KEY_Alt_R: key.vk = vk::Menu; break;
      default: key.vk = 0;
    }
  }
  return key;
}

}  // namespace os::gtk

namespace os::detail {

std::unique_ptr<WindowBackend> CreateWindowBackend(Window& window) {
  return std::make_unique<gtk::GtkBackend>(window);
}

Window* WindowFromScreenPoint(Point screen) {
  // Our windows as the X server stacks them over the point, down to another program's
  // window there (which hides ours); our own order where the server cannot be asked.
  const auto& list = gtk::TopLevels();
  std::vector<gtk::GtkBackend*> topFirst(list.rbegin(), list.rend());
  if (auto stacked = gtk::OwnWindowsAboveOthersAt(screen, topFirst)) topFirst = std::move(*stacked);
  for (auto it = topFirst.begin(); it != topFirst.end(); ++it) {
    Window& top = (*it)->GetWindow();
    if (!top.IsVisible() || top.IsMinimised() || !top.GetScreenRect().Contains(screen)) continue;
    const Point client = top.ScreenToClient(screen);
    // Where the input shape lets the pointer through, the window below is found, as on
    // the desktop itself (see UpdateShape); a keyed window's clear pixels let it
    // through over its children too.
    if ((*it)->HasColourKey() && (*it)->IsTransparentAt(client)) continue;
    const auto& children = top.GetChildren();
    for (auto c = children.rbegin(); c != children.rend(); ++c)
      if ((*c)->IsVisible() && (*c)->GetRect().Contains(client)) return *c;
    if ((*it)->IsTransparentAt(client)) continue;
    return &top;
  }
  return nullptr;
}

Point CursorScreenPos() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return {};
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  int x = 0;
  int y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  return {x, y};
}

}  // namespace os::detail
