// GTK layer: page downloads. A view keeps the addresses of its last few navigations the
// player asked for; a download at one of them is the player's. Clicked download links
// are told from the click, before any request.
#include "page_downloads.h"

#include <algorithm>
#include <deque>

namespace os::gtk {
namespace {

constexpr const char* kClickedKey = "lc-clicked-addresses";
constexpr std::size_t kClickedKept = 8;

constexpr const char* kClickWorld = "gameclient-download-clicks";
constexpr const char* kClickChannel = "downloadClick";

// Listens on the window in the bubbling phase: the page's own handlers on the link and
// its ancestors have run (one that stops the click leaves it to WebKit's download, which
// is handed over when it starts).
constexpr const char* kClickWatch = R"JS(
addEventListener('click', function (event) {
  if (!event.isTrusted || event.button !== 0 || event.defaultPrevented) return;
  var link = event.target instanceof Element ? event.target.closest('a[download], area[download]') : null;
  if (!link || (link.protocol !== 'http:' && link.protocol !== 'https:') || link.origin !== location.origin) return;
  event.preventDefault();
  window.webkit.messageHandlers.downloadClick.postMessage(link.href);
});
)JS";

using Addresses = std::deque<std::string>;

Addresses& ClickedOf(WebKitWebView* view) {
  auto* kept = static_cast<Addresses*>(g_object_get_data(G_OBJECT(view), kClickedKey));
  if (!kept) {
    kept = new Addresses;
    g_object_set_data_full(G_OBJECT(view), kClickedKey, kept, [](gpointer p) { delete static_cast<Addresses*>(p); });
  }
  return *kept;
}

}  // namespace

void WatchDownloadClicks(WebKitUserContentManager* content) {
  WebKitUserScript* script =
      webkit_user_script_new_for_world(kClickWatch, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kClickWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_in_world(content, kClickChannel, kClickWorld);
}

void NoteNavigation(WebKitWebView* view, WebKitNavigationAction* action) {
  if (!webkit_navigation_action_is_user_gesture(action)) return;
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (!uri) return;
  Addresses& clicked = ClickedOf(view);
  clicked.emplace_back(uri);
  if (clicked.size() > kClickedKept) clicked.pop_front();
}

bool TakeClicked(WebKitWebView* view, const std::string& uri) {
  if (!view) return false;
  Addresses& clicked = ClickedOf(view);
  const auto it = std::find(clicked.begin(), clicked.end(), uri);
  if (it == clicked.end()) return false;
  clicked.erase(it);
  return true;
}

}  // namespace os::gtk
