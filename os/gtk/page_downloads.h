// GTK layer: what becomes of a download a page starts. Internal to the windowing layer.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace os::gtk {

// Keeps the address of a navigation the player asked for (a click, or script run by
// one), so that a download it turns into counts as clicked.
void NoteNavigation(WebKitWebView* view, WebKitNavigationAction* action);

// The client saves no files: a download the player clicked for, at an http or https
// address, goes to the desktop's default browser, like a new window; any other is
// refused with one line on standard error (`what` says what it was).
void HandOverDownload(WebKitWebView* view, const std::string& uri, const std::string& what);

}  // namespace os::gtk
