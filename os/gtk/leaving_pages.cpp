// GTK layer: leaving pages. A closed browser's view stays until its page has unloaded
// and every request its pagehide and unload handlers made (sendBeacon, keepalive fetch)
// has been answered or has failed: the network process that sends them ends with the
// client. FinishLeavingPages waits for that at the end of the run, a second at most.
// A beacon's load can be cancelled in the page as its document goes while the network
// process still sends it: such a request is not known to be done, and the end of the run
// gives it the same second from when it was cancelled.
#include "leaving_pages.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "os/browser.h"

namespace os::gtk {
namespace {

constexpr guint kFinishBoundMs = 1000;

// Until when (monotonic, microseconds) a leaving request cancelled in its page may still
// be on its way.
gint64 g_cancelledMayRunUntil = 0;

struct LeavingPage {
  WebKitWebView* view = nullptr;
  std::vector<WebKitWebResource*> requests;  // made while leaving, not answered yet
  bool unloaded = false;
  guint releaseSource = 0;
};

std::vector<std::unique_ptr<LeavingPage>>& TheLeaving() {
  static std::vector<std::unique_ptr<LeavingPage>> pages;
  return pages;
}

void Release(LeavingPage* page) {
  auto& pages = TheLeaving();
  const auto it = std::find_if(pages.begin(), pages.end(), [page](const auto& p) { return p.get() == page; });
  if (it == pages.end()) return;
  const std::unique_ptr<LeavingPage> gone = std::move(*it);
  pages.erase(it);
  if (gone->releaseSource) g_source_remove(gone->releaseSource);
  for (WebKitWebResource* request : gone->requests) {
    g_signal_handlers_disconnect_by_data(request, gone.get());
    g_object_unref(request);
  }
  g_signal_handlers_disconnect_by_data(gone->view, gone.get());
  g_object_unref(gone->view);
}

// Released from the main loop, outside the view's and the requests' signals.
void ReleaseWhenDone(LeavingPage* page) {
  if (!page->unloaded || !page->requests.empty() || page->releaseSource) return;
  page->releaseSource = g_idle_add(
      [](gpointer data) {
        auto* p = static_cast<LeavingPage*>(data);
        p->releaseSource = 0;
        Release(p);
        return G_SOURCE_REMOVE;
      },
      page);
}

void OnRequestDone(WebKitWebResource* request, LeavingPage* page) {
  const auto it = std::find(page->requests.begin(), page->requests.end(), request);
  if (it == page->requests.end()) return;
  page->requests.erase(it);
  g_signal_handlers_disconnect_by_data(request, page);
  g_object_unref(request);
  ReleaseWhenDone(page);
}

void OnRequestFinished(WebKitWebResource* request, gpointer page) {
  OnRequestDone(request, static_cast<LeavingPage*>(page));
}

void OnRequestFailed(WebKitWebResource* request, GError* error, gpointer page) {
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED))
    g_cancelledMayRunUntil = g_get_monotonic_time() + gint64{kFinishBoundMs} * 1000;
  OnRequestDone(request, static_cast<LeavingPage*>(page));
}

void OnRequestStarted(WebKitWebView*, WebKitWebResource* request, WebKitURIRequest*, gpointer data) {
  auto* page = static_cast<LeavingPage*>(data);
  page->requests.push_back(WEBKIT_WEB_RESOURCE(g_object_ref(request)));
  g_signal_connect(request, "finished", G_CALLBACK(OnRequestFinished), page);
  g_signal_connect(request, "failed", G_CALLBACK(OnRequestFailed), page);
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* page = static_cast<LeavingPage*>(data);
  const char* uri = webkit_web_view_get_uri(view);
  if (event != WEBKIT_LOAD_FINISHED || !uri || !g_str_equal(uri, "about:blank")) return;
  page->unloaded = true;
  ReleaseWhenDone(page);
}

// With its process gone, the page sends nothing more.
void OnProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  auto* page = static_cast<LeavingPage*>(data);
  page->unloaded = true;
  for (WebKitWebResource* request : page->requests) {
    g_signal_handlers_disconnect_by_data(request, page);
    g_object_unref(request);
  }
  page->requests.clear();
  ReleaseWhenDone(page);
}

// The client's own close question was the question: a page leaving asks nothing more.
gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
  if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
    webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
  return TRUE;
}

}  // namespace

void LetPageLeave(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri || g_str_has_prefix(uri, "about:")) return;
  auto page = std::make_unique<LeavingPage>();
  page->view = WEBKIT_WEB_VIEW(g_object_ref(view));
  g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), page.get());
  g_signal_connect(view, "resource-load-started", G_CALLBACK(OnRequestStarted), page.get());
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(OnProcessTerminated), page.get());
  g_signal_connect(view, "script-dialog", G_CALLBACK(OnScriptDialog), page.get());
  TheLeaving().push_back(std::move(page));
  // A page kept in the back-forward cache would get pagehide only, never unload.
  webkit_settings_set_enable_page_cache(webkit_web_view_get_settings(view), FALSE);
  webkit_web_view_load_uri(view, "about:blank");
}

}  // namespace os::gtk

namespace os {

void FinishLeavingPages() {
  auto& pages = gtk::TheLeaving();
  const auto waiting = [&pages] {
    return !pages.empty() || g_get_monotonic_time() < gtk::g_cancelledMayRunUntil;
  };
  if (!waiting()) return;
  bool boundPassed = false;
  const guint bound = g_timeout_add(
      gtk::kFinishBoundMs,
      [](gpointer passed) {
        *static_cast<bool*>(passed) = true;
        return G_SOURCE_REMOVE;
      },
      &boundPassed);
  // A cancelled request's time runs out without an event of its own: the bound ends that
  // wait.
  while (waiting() && !boundPassed) g_main_context_iteration(nullptr, TRUE);
  if (!boundPassed) g_source_remove(bound);
  // Past the bound, what is still unloading or unanswered (an unload handler that never
  // ends, a server that does not answer) goes as it is.
  while (!pages.empty()) gtk::Release(pages.front().get());
}

}  // namespace os
