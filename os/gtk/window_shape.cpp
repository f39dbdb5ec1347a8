// GTK layer: the shapes of top-level windows. A window shaped by a picture shows itself
// and takes the pointer where the picture's alpha is not 0; a colour-keyed window draws
// itself and its children into a picture of its whole look, clears the key colour there
// and takes its region from what is left, throttled, after each draw. The region cuts the
// window itself too, so that a desktop without a compositing manager shows what is below
// where the window is clear, instead of black.
#include <algorithm>
#include <vector>

#include "gtk_backend.h"
#include "os/colour_key.h"

// After the layer's headers: X11 defines macros (CursorShape, None) that they use as names.
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

namespace os::gtk {

void GtkBackend::SetShapePicture(const Picture& picture) {
  m_shape = picture.Cut(0, 0, picture.Width(), picture.Height());
  UpdateShape();
  gtk_widget_queue_draw(m_widget);
}

void GtkBackend::SetColourKey(Colour key) {
  // Everything the window shows is keyed as it is drawn (DrawKeyed): its background is
  // left clear, and pixels of the key colour its controls and pages draw are made clear.
  m_hasColourKey = true;
  m_colourKey = key;
  UpdateShape();
}

namespace {
constexpr guint kKeyedRegionIntervalMs = 100;  // at most ten shape regions a second

// The pixels whose alpha is not 0, as a region. (GDK's own helper keeps only pixels more
// than half opaque; a faint pixel must still take the click.)
cairo_region_t* RegionOfVisiblePixels(const Picture& picture) {
  std::vector<cairo_rectangle_int_t> rects;
  for (const Rect& run : VisibleRuns(picture)) rects.push_back({run.left, run.top, run.Width(), run.Height()});
  return cairo_region_create_rectangles(rects.data(), static_cast<int>(rects.size()));
}
}  // namespace

void GtkBackend::UpdateShape() {
  if (m_parent) return;
  if (m_hasColourKey) {
    // A keyed window's region comes from what it shows: the last one again now (mapping
    // drops it; before the first draw nothing shows), a new one after the next draw.
    cairo_region_t* region = m_shapeRegion ? cairo_region_copy(m_shapeRegion) : cairo_region_create();
    ApplyShapeRegion(region);
    cairo_region_destroy(region);
    gtk_widget_queue_draw(m_widget);
    return;
  }
  if (!m_shape) return;
  cairo_region_t* region = RegionOfVisiblePixels(*m_shape);
  ApplyShapeRegion(region);
  cairo_region_destroy(region);
}

// The region is both where the window takes the pointer and what of it the X server
// shows. The bounding shape goes to X directly: GDK would also clip its own drawing to it,
// and a keyed window whose region comes from what it draws would then never draw (its
// region is empty before the first draw). Setting it with a compositor too changes
// nothing seen (outside it the pixels are clear) and lets a window manager that shapes
// its frame after the client's bounding shape (openbox) pass clicks through the frame.
void GtkBackend::ApplyShapeRegion(cairo_region_t* region) {
  gtk_widget_input_shape_combine_region(m_widget, region);
  GdkWindow* window = gtk_widget_get_window(m_widget);
  if (window && GDK_IS_X11_WINDOW(window)) {
    std::vector<XRectangle> rects(static_cast<std::size_t>(cairo_region_num_rectangles(region)));
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(region, i, &r);
      rects[static_cast<std::size_t>(i)] = {static_cast<short>(r.x), static_cast<short>(r.y),
                                            static_cast<unsigned short>(r.width), static_cast<unsigned short>(r.height)};
    }
    XShapeCombineRectangles(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), ShapeBounding, 0, 0, rects.data(),
                            static_cast<int>(rects.size()), ShapeSet, YXBanded);
  }
  if (m_shapeRegion) cairo_region_destroy(m_shapeRegion);
  m_shapeRegion = cairo_region_copy(region);
}

// Draws the window and its children into its look picture, clears the key colour there,
// and shows the result. The window keeps the whole look, so the shape region can be
// taken from it whatever part was drawn last.
void GtkBackend::DrawKeyed(cairo_t* cr) {
  const int width = gtk_widget_get_allocated_width(m_widget);
  const int height = gtk_widget_get_allocated_height(m_widget);
  if (!m_keyedLook || m_keyedLook->Width() != width || m_keyedLook->Height() != height)
    m_keyedLook = Picture::Create(width, height);
  GdkRectangle clip;
  if (!m_keyedLook || !gdk_cairo_get_clip_rectangle(cr, &clip)) return;
  const Rect area{std::max(0, clip.x), std::max(0, clip.y), std::min(width, clip.x + clip.width),
                  std::min(height, clip.y + clip.height)};
  if (area.IsEmpty()) return;
  auto* look = static_cast<cairo_surface_t*>(m_keyedLook->NativeSurface());
  cairo_t* lc = cairo_create(look);
  cairo_rectangle(lc, area.left, area.top, area.Width(), area.Height());
  cairo_clip(lc);
  cairo_set_operator(lc, CAIRO_OPERATOR_CLEAR);
  cairo_paint(lc);
  cairo_set_operator(lc, CAIRO_OPERATOR_OVER);
  {
    Canvas canvas(lc, {width, height});
    cairo_save(lc);
    m_window.OnPaint(canvas);
    cairo_restore(lc);
  }
  gtk_widget_draw(m_fixed, lc);  // the children, web pages included
  cairo_destroy(lc);
  ApplyColourKey(*m_keyedLook, area, m_colourKey);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, look, 0, 0);
  cairo_rectangle(cr, area.left, area.top, area.Width(), area.Height());
  cairo_fill(cr);
  cairo_restore(cr);
  ScheduleKeyedRegion();
}

// The shape region follows the drawing, throttled: the first draw after a quiet spell
// starts the timer, draws meanwhile only add to what it will find, and a still window
// runs nothing.
void GtkBackend::ScheduleKeyedRegion() {
  if (m_keyedRegionTimer) return;
  m_keyedRegionTimer = g_timeout_add(kKeyedRegionIntervalMs, OnKeyedRegionDue, this);
}

gboolean GtkBackend::OnKeyedRegionDue(gpointer self) {
  auto* b = static_cast<GtkBackend*>(self);
  b->m_keyedRegionTimer = 0;
  if (!b->m_keyedLook) return G_SOURCE_REMOVE;
  cairo_region_t* region = RegionOfVisiblePixels(*b->m_keyedLook);
  // An unchanged region is not sent again (an animation that keeps its black areas).
  if (!b->m_shapeRegion || !cairo_region_equal(region, b->m_shapeRegion)) b->ApplyShapeRegion(region);
  cairo_region_destroy(region);
  return G_SOURCE_REMOVE;
}

void GtkBackend::OnUnmap(GtkWidget*, gpointer self) {
  // Mapping the window again drops its shape: a keyed window's next region is
  // sent whatever the last one was.
  auto* b = static_cast<GtkBackend*>(self);
  if (b->m_shapeRegion) cairo_region_destroy(b->m_shapeRegion);
  b->m_shapeRegion = nullptr;
}

}  // namespace os::gtk
