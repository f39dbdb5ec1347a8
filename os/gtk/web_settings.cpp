// GTK layer: the explicit WebKitSettings of the client's views.
#include "web_settings.h"

#include <cstdlib>
#include <cstring>

#include "layer_state.h"
#include "os/rendering.h"

namespace os {

void UseViewRendering(const ViewRendering& rendering) { gtk::Layer().webViews.rendering = rendering; }

}  // namespace os

namespace os::gtk {

bool DeveloperExtrasAsked() {
  const char* value = std::getenv(kDeveloperVariable);
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

namespace {

// The policy the program gave; Default leaves WebKit's own.
void ApplyAcceleration(WebKitSettings* settings, Acceleration acceleration) {
  switch (acceleration) {
    case Acceleration::Always:
      webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);
      break;
    case Acceleration::Never:
      webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
      break;
    case Acceleration::Default:
      break;
  }
}

}  // namespace

WebKitSettings* NewClientWebSettings() {
  const ViewRendering& rendering = Layer().webViews.rendering;
  const gboolean developer = DeveloperExtrasAsked() ? TRUE : FALSE;
  WebKitSettings* settings = webkit_settings_new_with_settings(
      "enable-javascript", TRUE,
      // Every window.open reaches the view's create signal, which opens no window in
      // the client and tells a click's request from one by script alone.
      "javascript-can-open-windows-automatically", TRUE,
      "javascript-can-access-clipboard", FALSE,
      "enable-developer-extras", developer,
      "enable-write-console-messages-to-stdout", FALSE,
      "enable-html5-local-storage", TRUE,
      "enable-webgl", rendering.webgl ? TRUE : FALSE,
      "enable-webaudio", TRUE,
      "enable-media", TRUE,
      // navigator.mediaDevices is there, so a voice chat page that does not check for it
      // still runs; each request for a camera or microphone is denied (browser.cpp).
      "enable-media-stream", TRUE,
      "enable-webrtc", FALSE,
      "enable-encrypted-media", FALSE,
      "allow-file-access-from-file-urls", FALSE,
      "allow-universal-access-from-file-urls", FALSE,
      "allow-modal-dialogs", FALSE,
      "enable-spatial-navigation", FALSE,
      nullptr);
  ApplyAcceleration(settings, rendering.acceleration);
  return settings;
}

}  // namespace os::gtk
