// GTK layer: telling a download the player clicked for from one asked for by script. Internal to the windowing layer.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace os::gtk {

// Keeps the address of a navigation the player asked for (a click, or script run by
// one), so that a download it turns into counts as clicked.
void NoteNavigation(WebKitWebView* view, WebKitNavigationAction* action);

// Whether the player asked for that address (NoteNavigation); it counts once.
bool TakeClicked(WebKitWebView* view, const std::string& uri);

// Gives the pages of `content` a watch on the player's clicks on links with a download
// attribute (same origin, http or https, as WebKit downloads them): such a click is
// stopped, so the view never requests the link, and its address is posted to
// `content`'s signal kDownloadClickSignal as a string. The watch runs in a script world
// of its own, which the page's scripts can neither see nor post to; it acts after the
// page's own click handlers, and a click they cancelled is left alone. A link whose
// response cannot be shown is only known to be a download once the response has come.
void WatchDownloadClicks(WebKitUserContentManager* content);
inline constexpr const char* kDownloadClickSignal = "script-message-received::downloadClick";

}  // namespace os::gtk
