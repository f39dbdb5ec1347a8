// GTK layer: page downloads. A view keeps the addresses of its last few navigations the
// player asked for; a download at one of them is the player's and is handed over once.
#include "page_downloads.h"

#include <algorithm>
#include <cstdio>
#include <deque>

#include "os/open_uri.h"

namespace os::gtk {
namespace {

constexpr const char* kClickedKey = "lc-clicked-addresses";
constexpr std::size_t kClickedKept = 8;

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

}  // namespace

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
