// GTK layer: the pages of closed browsers, given their pagehide and unload before the
// run ends. Internal to the windowing layer.
#pragma once

#include <webkit2/webkit2.h>

namespace os::gtk {

// Keeps the view of a browser going away (its own reference) and lets its page leave:
// the view loads about:blank, so the page's pagehide and unload handlers run; a
// beforeunload question is answered "leave" and never shown. A view that shows no page
// of its own is let go at once.
void LetPageLeave(WebKitWebView* view);

}  // namespace os::gtk
