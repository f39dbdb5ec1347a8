// GTK layer: web addresses go to the desktop's default handler through GIO.
#include <gio/gio.h>

#include "os/open_uri.h"

namespace os {

bool OpenUri(const std::string& uri) {
  const std::string address = WebAddressOf(uri);
  if (address.empty()) return false;
  GError* error = nullptr;
  const gboolean launched = g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error);
  // A link that cannot be opened does nothing visible.
  if (error) g_error_free(error);
  return launched != FALSE;
}

}  // namespace os
