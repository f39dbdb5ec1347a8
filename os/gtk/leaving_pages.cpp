// GTK layer: leaving pages. A closed browser's view stays until its page has unloaded
// and what its unload handlers sent (sendBeacon, keepalive fetch) has had time to leave
// the network process, which ends with the client; FinishLeavingPages waits for that at
// the end of the run, a second at most.
#include "leaving_pages.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "os/browser.h"

namespace os::gtk {
namespace {

// How long an unloaded page's requests get to go out, and the whole wait at the end.
constexpr guint kSendGraceMs = 500;
constexpr guint kFinishBoundMs = 1000;

struct LeavingPage {
  WebKitWebView* view = nullptr;
  guint graceTimer = 0;  // running once the page has unloaded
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
  if (gone->graceTimer) g_source_remove(gone->graceTimer);
  g_signal_handlers_disconnect_by_data(gone->view, gone.get());
  g_object_unref(gone->view);
}

gboolean OnGraceOver(gpointer data) {
  auto* page = static_cast<LeavingPage*>(data);
  page->graceTimer = 0;
  Release(page);
  return G_SOURCE_REMOVE;
}

void Unloaded(LeavingPage* page) {
  if (!page->graceTimer) page->graceTimer = g_timeout_add(kSendGraceMs, OnGraceOver, page);
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer page) {
  const char* uri = webkit_web_view_get_uri(view);
  if (event == WEBKIT_LOAD_FINISHED && uri && g_str_equal(uri, "about:blank")) Unloaded(static_cast<LeavingPage*>(page));
}

void OnProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer page) {
  Unloaded(static_cast<LeavingPage*>(page));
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
  if (pages.empty()) return;
  bool boundPassed = false;
  const guint bound = g_timeout_add(gtk::kFinishBoundMs, [](gpointer passed) {
    *static_cast<bool*>(passed) = true;
    return G_SOURCE_REMOVE;
  }, &boundPassed);
  while (!pages.empty() && !boundPassed) g_main_context_iteration(nullptr, TRUE);
  if (!boundPassed) g_source_remove(bound);
  // Past the bound, pages still unloading (an unload handler that never ends) go as they are.
  while (!pages.empty()) gtk::Release(pages.front().get());
}

}  // namespace os
