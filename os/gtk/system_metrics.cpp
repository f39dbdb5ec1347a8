// GTK layer: the desktop's fonts (the theme's font).
#include <gtk/gtk.h>

#include "os/canvas.h"

namespace os {

namespace {
// Each call reads GTK's current font setting, lets Pango parse it and converts its size to pixels.
// Whatever the setting lacks keeps the Sans 12 fallback.
Font ThemeFont() {
  Font font{"Sans", 12, false};
  GtkSettings* settings = gtk_settings_get_default();
  if (!settings) return font;
  gchar* name = nullptr;
  g_object_get(settings, "gtk-font-name", &name, nullptr);
  if (name) {
    PangoFontDescription* desc = pango_font_description_from_string(name);
    if (const char* family = pango_font_description_get_family(desc)) font.family = family;
    const int size = pango_font_description_get_size(desc);
    if (size > 0) {
      const double points = static_cast<double>(size) / PANGO_SCALE;
      // An absolute size is already in device units. Points are scaled to 96 dpi and rounded: 11
      // points give 14.67 + 0.5, cut to 15 pixels.
      font.pixelSize = pango_font_description_get_size_is_absolute(desc) ? static_cast<int>(points)
                                                                         : static_cast<int>(points * 96.0 / 72.0 + 0.5);
    }
    pango_font_description_free(desc);
    g_free(name);
  }
  return font;
}
}  // namespace

Font Font::Menu() { return ThemeFont(); }
Font Font::Gui() { return ThemeFont(); }

}  // namespace os
