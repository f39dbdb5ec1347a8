// GTK layer: page downloads. A view keeps the addresses of its last few navigations the
// player asked for; a download at one of them is the player's and is handed over once.
// Clicked download links are handed over from the click, before any request.
#include "page_downloads.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include "os/open_uri.h"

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

// Whether the player asked for that address; it counts once.
bool TakeClicked(WebKitWebView* view, const std::string& uri) {
  if (!view) return false;
  Addresses& clicked = ClickedOf(view);
  const auto it = std::find(clicked.begin(), clicked.end(), uri);
  if (it == clicked.end()) return false;
  clicked.erase(it);
  return true;
}

void OnDownloadClick(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  char* uri = jsc_value_to_string(value);
  const std::string address = uri;
  g_free(uri);
  if (!IsWebAddress(address) || !OpenUri(address))
    std::fprintf(stderr, "browser: refused to download %s (a download link): not a web address\n", address.c_str());
}

}  // namespace

void WatchDownloadClicks(WebKitUserContentManager* content) {
  WebKitUserScript* script =
      webkit_user_script_new_for_world(kClickWatch, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kClickWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_in_world(content, kClickChannel, kClickWorld);
  g_signal_connect(content, (std::string("script-message-received::") + kClickChannel).c_str(),
                   G_CALLBACK(OnDownloadClick), nullptr);
}

void NoteNavigation(WebKitWebView* view, WebKitNavigationAction* action) {
  if (!webkit_navigation_action_is_user_gesture(action)) return;
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (!uri) return;
  Addresses& clicked = ClickedOf(view);
  clicked.emplace_back(uri);
  if (clicked.size() > kClickedKept) clicked.pop_front();
}

void HandOverDownload(WebKitWebView* view, const std::string& uri, const std::string& what) {
  if (!TakeClicked(view, uri)) {
    std::fprintf(stderr, "browser: refused to download %s (%s) asked for by script alone\n", uri.c_str(), what.c_str());
    return;
  }
  if (!IsWebAddress(uri) || !OpenUri(uri))
    std::fprintf(stderr, "browser: refused to download %s (%s): not a web address\n", uri.c_str(), what.c_str());
}

}  // namespace os::gtk
