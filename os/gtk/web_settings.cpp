// GTK layer: the explicit WebKitSettings of the client's views.
#include "web_settings.h"

#include <cstdlib>
#include <cstring>

namespace os::gtk {

bool DeveloperExtrasAsked() {
  const char* value = std::getenv(kDeveloperVariable);
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

WebKitSettings* NewClientWebSettings() {
  const gboolean developer = DeveloperExtrasAsked() ? TRUE : FALSE;
  return webkit_settings_new_with_settings(
      "enable-javascript", TRUE,
      // Every window.open reaches the view's create signal, which opens no window in
      // the client and tells a click's request from one by script alone.
      "javascript-can-open-windows-automatically", TRUE,
      "javascript-can-access-clipboard", FALSE,
      "enable-developer-extras", developer,
      "enable-write-console-messages-to-stdout", FALSE,
      "enable-html5-local-storage", TRUE,
      "enable-webgl", TRUE,
      "enable-webaudio", TRUE,
      "enable-media", TRUE,
      "enable-media-stream", FALSE,
      "enable-webrtc", FALSE,
      "enable-encrypted-media", FALSE,
      "allow-file-access-from-file-urls", FALSE,
      "allow-universal-access-from-file-urls", FALSE,
      "allow-modal-dialogs", FALSE,
      "enable-spatial-navigation", FALSE,
      nullptr);
}

}  // namespace os::gtk
