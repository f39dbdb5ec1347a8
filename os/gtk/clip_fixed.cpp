// GTK layer: the GtkFixed subclass that asks for no size and clips its children.
#include "clip_fixed.h"

namespace {

struct LcClipFixed {
  GtkFixed parent;
};
struct LcClipFixedClass {
  GtkFixedClass parentClass;
};

G_DEFINE_TYPE(LcClipFixed, lc_clip_fixed, GTK_TYPE_FIXED)

void NoSize(GtkWidget*, gint* minimum, gint* natural) {
  *minimum = 0;
  *natural = 0;
}

void lc_clip_fixed_class_init(LcClipFixedClass* klass) {
  GtkWidgetClass* widget = GTK_WIDGET_CLASS(klass);
  widget->get_preferred_width = NoSize;
  widget->get_preferred_height = NoSize;
}

void lc_clip_fixed_init(LcClipFixed*) {}

}  // namespace

namespace os::gtk {

GtkWidget* ClipFixedNew(bool ownWindow) {
  GtkWidget* fixed = GTK_WIDGET(g_object_new(lc_clip_fixed_get_type(), nullptr));
  gtk_widget_set_has_window(fixed, ownWindow);
  return fixed;
}

}  // namespace os::gtk
