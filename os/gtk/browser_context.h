// GTK layer: the two web contexts of the browser views. Both share one website data
// manager (cookies made in the launcher reach the game) and load the client's web
// process extension for per-frame document completion; only the bridge context's gives
// pages window.external. Internal to the layer.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace os::gtk {

// The context for script-bridge views; addressPart is handed to the extension of every
// web process started from now on (all bridge views of a run share one value).
WebKitWebContext* BridgeWebContext(const std::string& addressPart);
// The context for views without window.external.
WebKitWebContext* PlainWebContext();

// Where the extension library is: webext/ next to the executable, or the installed
// tree's lib/gameclient/webext/ beside the executable's bin/, otherwise the build tree's.
std::string WebExtensionDirectory();

}  // namespace os::gtk
