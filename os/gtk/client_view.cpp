// GTK layer: making the web views of browser controls, and one made ahead of time. A
// view's first load starts its web process (WebKit waits for a load to start it) and
// its first load in the program sets WebKit's UI side up, which blocks for a while: a
// prepared view does both early with about:blank, the page every browser of the client
// shows first anyway.
#include "client_view.h"

#include <optional>

#include "browser_context.h"
#include "layer_state.h"
#include "media_refusal.h"
#include "page_downloads.h"
#include "os/application.h"
#include "web_settings.h"
#include "webgl_notice.h"

namespace os::gtk {
namespace {

void OnLiveBridgeViewGone(gpointer views, GObject* gone) {
  WebKitWebView*& live = static_cast<WebViewsState*>(views)->liveBridgeView;
  if (live == reinterpret_cast<WebKitWebView*>(gone)) live = nullptr;
}

// The first bridge view still alive: the one a new bridge view shares its process with.
void KeepAsLiveBridgeView(WebKitWebView* view) {
  WebViewsState& views = Layer().webViews;
  views.liveBridgeView = view;
  g_object_weak_ref(G_OBJECT(view), OnLiveBridgeViewGone, &views);
}

bool SameOptions(const BrowserOptions& a, const BrowserOptions& b) {
  return a.scriptBridge == b.scriptBridge && (!a.scriptBridge || a.bridgeAddressPart == b.bridgeAddressPart) &&
         a.webglNotice == b.webglNotice && a.autoplay == b.autoplay && a.refuseMediaDevices == b.refuseMediaDevices;
}

}  // namespace

ClientView NewClientView(const BrowserOptions& options) {
  WebKitWebContext* context = options.scriptBridge ? BridgeWebContext(options.bridgeAddressPart) : PlainWebContext();
  ClientView made;
  made.content = webkit_user_content_manager_new();
  if (options.refuseMediaDevices) AddMediaRefusal(made.content);
  WatchDownloadClicks(made.content);
  AddWebglNotice(made.content, options.webglNotice);
  WebKitSettings* settings = NewClientWebSettings();
  // Bridge views (the game's, the GM chat's) share one web process: a second view is
  // made related to a live one, which also gives it that view's context.
  WebKitWebView* related = options.scriptBridge ? Layer().webViews.liveBridgeView : nullptr;
  WebKitWebsitePolicies* policies = webkit_website_policies_new_with_policies(
      "autoplay", options.autoplay ? WEBKIT_AUTOPLAY_ALLOW : WEBKIT_AUTOPLAY_ALLOW_WITHOUT_SOUND, nullptr);
  made.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, related ? "related-view" : "web-context",
                                           related ? static_cast<gpointer>(related) : static_cast<gpointer>(context),
                                           "user-content-manager", made.content, "settings", settings,
                                           "website-policies", policies, nullptr));
  g_object_unref(policies);
  g_object_unref(settings);
  g_object_ref_sink(made.view);
  if (options.scriptBridge && !related) KeepAsLiveBridgeView(made.view);
  return made;
}

ClientView TakeClientView(const BrowserOptions& options) {
  std::optional<PreparedView>& prepared = Layer().webViews.prepared;
  if (prepared && SameOptions(prepared->options, options)) {
    const ClientView view = prepared->view;
    prepared.reset();
    return view;
  }
  if (prepared) {
    ReleaseClientView(prepared->view);
    prepared.reset();
  }
  return NewClientView(options);
}

void ForgetLiveBridgeView(WebViewsState& views) {
  if (views.liveBridgeView) g_object_weak_unref(G_OBJECT(views.liveBridgeView), OnLiveBridgeViewGone, &views);
  views.liveBridgeView = nullptr;
}

void ReleaseClientView(ClientView& view) {
  if (view.view) g_object_unref(view.view);
  if (view.content) g_object_unref(view.content);
  view = {};
}

}  // namespace os::gtk

namespace os {

void PrepareBrowser(const BrowserOptions& options) {
  std::optional<gtk::PreparedView>& prepared = gtk::Layer().webViews.prepared;
  if (prepared) gtk::ReleaseClientView(prepared->view);
  prepared = gtk::PreparedView{options, gtk::NewClientView(options)};
  webkit_web_view_load_uri(prepared->view.view, "about:blank");
  // WebKit completes a launch from the main loop (the new web process gets its start-up
  // parameters then). Running the loop once here lets that process go on while the
  // program builds its windows, instead of waiting for the first window's modal loop.
  ProcessPendingEvents();
}

}  // namespace os
