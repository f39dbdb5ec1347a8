// GTK layer: a leaving page. The view loads about:blank; its load's end says the page's
// handlers have run. Every request the view starts from then on is one of its leaving;
// each ends answered, failed, or cancelled by the page as its document goes (a beacon
// still being sent then goes on in the network process, out of the view's sight).
#include "leaving_page.h"

#include <algorithm>
#include <vector>

namespace os::gtk {
namespace {

class GtkLeavingPage : public LeavingPage {
 public:
  explicit GtkLeavingPage(WebKitWebView* view) : m_view(WEBKIT_WEB_VIEW(g_object_ref(view))) {
    g_signal_connect(m_view, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(m_view, "resource-load-started", G_CALLBACK(OnRequestStarted), this);
    g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(OnProcessTerminated), this);
    g_signal_connect(m_view, "script-dialog", G_CALLBACK(OnScriptDialog), this);
    // A page kept in the back-forward cache would get pagehide only, never unload.
    webkit_settings_set_enable_page_cache(webkit_web_view_get_settings(m_view), FALSE);
    webkit_web_view_load_uri(m_view, "about:blank");
  }

  ~GtkLeavingPage() override {
    DropRequests();
    g_signal_handlers_disconnect_by_data(m_view, this);
    g_object_unref(m_view);
  }

  bool HasUnloaded() const override { return m_unloaded; }
  int RequestsOnTheirWay() const override { return static_cast<int>(m_requests.size()); }
  void Watch(std::function<void(LeavingChange)> watcher) override { m_watcher = std::move(watcher); }

 private:
  void Tell(LeavingChange change) {
    if (m_watcher) m_watcher(change);
  }

  void DropRequests() {
    for (WebKitWebResource* request : m_requests) {
      g_signal_handlers_disconnect_by_data(request, this);
      g_object_unref(request);
    }
    m_requests.clear();
  }

  void RequestEnded(WebKitWebResource* request, LeavingChange change) {
    const auto it = std::find(m_requests.begin(), m_requests.end(), request);
    if (it == m_requests.end()) return;
    m_requests.erase(it);
    g_signal_handlers_disconnect_by_data(request, this);
    g_object_unref(request);
    Tell(change);
  }

  static void OnRequestStarted(WebKitWebView*, WebKitWebResource* request, WebKitURIRequest*, gpointer self) {
    auto* page = static_cast<GtkLeavingPage*>(self);
    page->m_requests.push_back(WEBKIT_WEB_RESOURCE(g_object_ref(request)));
    g_signal_connect(request, "finished", G_CALLBACK(OnRequestFinished), page);
    g_signal_connect(request, "failed", G_CALLBACK(OnRequestFailed), page);
    page->Tell(LeavingChange::RequestStarted);
  }

  static void OnRequestFinished(WebKitWebResource* request, gpointer self) {
    static_cast<GtkLeavingPage*>(self)->RequestEnded(request, LeavingChange::RequestAnswered);
  }

  static void OnRequestFailed(WebKitWebResource* request, GError* error, gpointer self) {
    const bool cancelled = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
    static_cast<GtkLeavingPage*>(self)->RequestEnded(
        request, cancelled ? LeavingChange::RequestCancelled : LeavingChange::RequestAnswered);
  }

  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* page = static_cast<GtkLeavingPage*>(self);
    const char* uri = webkit_web_view_get_uri(view);
    if (page->m_unloaded || event != WEBKIT_LOAD_FINISHED || !uri || !g_str_equal(uri, "about:blank")) return;
    page->m_unloaded = true;
    page->Tell(LeavingChange::Unloaded);
  }

  // With its process gone, the page sends nothing more.
  static void OnProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
    auto* page = static_cast<GtkLeavingPage*>(self);
    page->DropRequests();
    page->m_unloaded = true;
    page->Tell(LeavingChange::Unloaded);
  }

  // The client's own close question was the question: a page leaving asks nothing more.
  static gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
    if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
      webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
    return TRUE;
  }

  WebKitWebView* m_view;
  std::vector<WebKitWebResource*> m_requests;  // of its leaving, on their way
  bool m_unloaded = false;
  std::function<void(LeavingChange)> m_watcher;
};

}  // namespace

std::unique_ptr<LeavingPage> LetViewLeave(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri || g_str_has_prefix(uri, "about:")) return nullptr;
  return std::make_unique<GtkLeavingPage>(view);
}

}  // namespace os::gtk
