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

// Gives the pages of `content` a watch on the player's clicks on links with a download
// attribute (same origin, http or https, as WebKit downloads them): such a link goes to
// the default browser from the click itself, so the client never requests it. The watch
// runs in a script world of its own, which the page's scripts can neither see nor post
// to; it acts after the page's own click handlers, and a click they cancelled downloads
// nothing. A link whose response cannot be shown is only known to be a download once the
// response has come: that one the client has requested once.
void WatchDownloadClicks(WebKitUserContentManager* content);

}  // namespace os::gtk
