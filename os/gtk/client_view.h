// GTK layer: the web views of browser controls, made at once or ahead of their control
// (os::PrepareBrowser). Internal to the layer.
#pragma once

#include <webkit2/webkit2.h>

#include "os/browser.h"

namespace os::gtk {

struct WebViewsState;

struct ClientView {
  WebKitWebView* view = nullptr;               // one reference, floating sunk
  WebKitUserContentManager* content = nullptr;  // one reference
};

// A view in the context these options call for, with the client's settings and a
// content manager of its own.
ClientView NewClientView(const BrowserOptions& options);

// The view prepared for these options, handed over once; a new one when none was or
// the options differ (what was prepared is then dropped).
ClientView TakeClientView(const BrowserOptions& options);

// Drops the view's references; the view is then empty.
void ReleaseClientView(ClientView& view);

// Stops watching the live bridge view, which then no longer clears it in `views` when
// it goes: for the end of the state, which a browser's view may outlive.
void ForgetLiveBridgeView(WebViewsState& views);

}  // namespace os::gtk
