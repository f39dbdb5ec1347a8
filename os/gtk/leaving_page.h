// GTK layer: the page of a closed browser's view, leaving. Internal to the layer.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>

#include "os/leaving_page.h"

namespace os::gtk {

// Keeps the view (its own reference) and lets its page leave: the view loads
// about:blank, so the page's pagehide and unload handlers run. None for a view that
// shows no page of its own.
std::unique_ptr<LeavingPage> LetViewLeave(WebKitWebView* view);

}  // namespace os::gtk
