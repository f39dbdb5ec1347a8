// GTK layer: cameras and microphones refused the same way whether or not the machine has
// one. Internal to the layer.
#pragma once

#include <webkit2/webkit2.h>

namespace os::gtk {

// Gives the pages of `content` a getUserMedia that refuses every request at once with
// NotAllowedError, as the permission request's refusal does where a device exists.
// WebKit itself answers OverconstrainedError before asking when there is no device, and
// pages offering text instead of voice look for NotAllowedError.
void AddMediaRefusal(WebKitUserContentManager* content);

}  // namespace os::gtk
