// GTK layer: the browser control. The host is a GtkFixed that paints black (through the
// control's OnPaint) and holds a WebKitWebView at its top-left with the page area's
// size; a hidden page (zero page area) is laid out at the host's size and covered by the
// host; with redraw off the host draws nothing, page included. decide-policy gives
// BeforeNavigate2, a committed load NavigateComplete2; the web process extension reports
// each frame's completed document (innermost first, the top one last), and for bridge
// views window.external calls. New windows, downloads, permissions, a failed top-level
// load (TLS errors included) and an ended web process go to the browser's page policy;
// the view itself opens no window and saves no file.
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "../common/browser_entry.h"
#include "../common/browser_impl.h"
#include "bridge_message.h"
#include "client_view.h"
#include "clip_fixed.h"
#include "gtk_backend.h"
#include "leaving_page.h"
#include "page_downloads.h"
#include "report_exception.h"

namespace os::gtk {
namespace {

constexpr const char* kDocumentComplete = "lc-document-complete";
constexpr const char* kCallFunction = "lc-call-function";

struct PendingCall {
  BrowserControl::ScriptCallDone done;
};

std::string ScrollAndSelectionCss(unsigned flags) {
  std::string css;
  if (flags & hostui::ScrollNo) {
    css += "html, body { overflow: hidden !important; }\n"
           "::-webkit-scrollbar { display: none !important; width: 0 !important; height: 0 !important; }\n";
  }
  if (flags & hostui::No3DBorder) css += "html { border: none !important; }\n";
  if (flags & hostui::Dialog) {
    css += "* { -webkit-user-select: none !important; user-select: none !important; }\n"
           "input, textarea, [contenteditable]:not([contenteditable=\"false\"]),"
           " [contenteditable]:not([contenteditable=\"false\"]) * {"
           " -webkit-user-select: text !important; user-select: text !important; }\n";
  }
  return css;
}

class GtkBrowser : public detail::BrowserImpl {
 public:
  explicit GtkBrowser(BrowserControl& control) : m_control(control) {}

  ~GtkBrowser() override {
    g_cancellable_cancel(m_cancellable);
    g_object_unref(m_cancellable);
    ReleaseView();
    if (m_host) {
      g_signal_handlers_disconnect_by_data(m_host, this);
      g_object_unref(m_host);
    }
    if (m_sheet) webkit_user_style_sheet_unref(m_sheet);
  }

  std::unique_ptr<detail::WindowBackend> CreateHost(detail::WindowBackend& parent, const Rect& rect,
                                                    bool visible) override {
    const ClientView made = TakeClientView(m_control.Options());
    m_view = made.view;
    m_content = made.content;
    m_host = ClipFixedNew(true);  // the page never shows outside its host
    g_object_ref_sink(m_host);
    gtk_fixed_put(GTK_FIXED(m_host), GTK_WIDGET(m_view), 0, 0);
    gtk_widget_show(GTK_WIDGET(m_view));
    g_signal_connect(m_host, "draw", G_CALLBACK(OnHostDraw), this);
    // The host is where the control's focus is asked for; the page itself takes it.
    g_signal_connect(m_host, "grab-focus", G_CALLBACK(OnHostGrabFocus), this);
    g_signal_connect(m_content, kDownloadClickSignal, G_CALLBACK(OnDownloadClick), this);
    // After the context's own handler, which cancels every download.
    m_context = webkit_web_view_get_context(m_view);
    g_signal_connect(m_context, "download-started", G_CALLBACK(OnDownloadStarted), this);
    g_signal_connect(m_view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(m_view, "create", G_CALLBACK(OnCreate), this);
    g_signal_connect(m_view, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(m_view, "context-menu", G_CALLBACK(OnContextMenu), this);
    g_signal_connect(m_view, "user-message-received", G_CALLBACK(OnUserMessage), this);
    g_signal_connect(m_view, "authenticate", G_CALLBACK(OnAuthenticate), this);
    g_signal_connect(m_view, "permission-request", G_CALLBACK(OnPermissionRequest), this);
    g_signal_connect(m_view, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(m_view, "load-failed-with-tls-errors", G_CALLBACK(OnTlsErrors), this);
    g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
    g_signal_connect(m_view, "enter-fullscreen", G_CALLBACK(OnEnterFullScreen), this);
    g_signal_connect(m_view, "leave-fullscreen", G_CALLBACK(OnLeaveFullScreen), this);
    // Connected before the view's own handling, so the owner sees buttons first.
    g_signal_connect(m_view, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(m_view, "button-release-event", G_CALLBACK(OnButton), this);
    auto backend = std::make_unique<GtkBackend>(m_control);
    if (!backend->CreateChildAround(parent, m_host, rect, visible)) return nullptr;
    return backend;
  }

  void Navigate(const std::string& url) override {
    if (m_view) webkit_web_view_load_uri(m_view, url.c_str());
  }
  void Refresh() override {
    if (m_view) webkit_web_view_reload(m_view);
  }

  std::unique_ptr<LeavingPage> LetPageLeave() override {
    if (!m_view) return nullptr;
    WebKitWebView* view = m_view;
    g_object_ref(view);
    ReleaseView();
    std::unique_ptr<LeavingPage> leaving = LetViewLeave(view);
    g_object_unref(view);
    return leaving;
  }

  void LeavePageFullScreen() override {
    if (!m_pageFullScreen || !m_view) return;
    // WebKit has no call for it: the page is asked as its own script would.
    webkit_web_view_evaluate_javascript(m_view, "if (document.fullscreenElement) document.exitFullscreen();", -1,
                                        nullptr, nullptr, nullptr, nullptr, nullptr);
  }

  void SetPageArea(Size layout, bool shown) override {
    if (!m_view) return;
    GtkWidget* view = GTK_WIDGET(m_view);
    const bool revealed = shown && !m_pageShown;
    m_pageShown = shown;
    // A hidden page takes no input: a click on the black host never reaches it.
    gtk_widget_set_sensitive(view, shown);
    // Revealed, the page has the keyboard (a game played with keys must not wait for a
    // click); in a window not active yet, once it is.
    if (revealed) gtk_widget_grab_focus(view);
    gtk_widget_set_size_request(view, layout.cx, layout.cy);
    gtk_widget_queue_resize(m_host);
    gtk_widget_queue_draw(m_host);
    // GTK lays out only the widgets of a shown window; the page of a window not shown
    // yet (the game window waiting for its names, the hidden GM chat window) is laid out
    // here, so that its first scripts see their real size.
    if (!gtk_widget_get_mapped(view)) {
      GtkRequisition ignored;
      gtk_widget_get_preferred_size(view, &ignored, nullptr);
      GtkAllocation area{0, 0, std::max(1, layout.cx), std::max(1, layout.cy)};
      gtk_widget_size_allocate(view, &area);
    }
  }

  void SetSilent(bool silent) override { m_silent = silent; }

  void ApplyHostFlags(unsigned flags) override {
    const std::string css = ScrollAndSelectionCss(flags);
    if (css == m_css || !m_content) return;
    m_css = css;
    if (m_sheet) {
      webkit_user_content_manager_remove_style_sheet(m_content, m_sheet);
      webkit_user_style_sheet_unref(m_sheet);
      m_sheet = nullptr;
    }
    if (css.empty()) return;
    // In every frame, cross-origin ones included, at user level so pages cannot undo it.
    m_sheet = webkit_user_style_sheet_new(css.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                          WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
    webkit_user_content_manager_add_style_sheet(m_content, m_sheet);
  }

  void CallFunction(const BrowserDocument& document, const std::string& name, const std::vector<std::string>& args,
                    BrowserControl::ScriptCallDone done) override {
    if (!m_control.Options().scriptBridge || !m_view) {
      if (done) done({ScriptCallStatus::NoDocument, {}});
      return;
    }
    GVariantBuilder pieces;
    g_variant_builder_init(&pieces, G_VARIANT_TYPE("as"));
    for (const auto& arg : args) g_variant_builder_add(&pieces, "s", arg.c_str());
    GVariant* params = g_variant_new("(tssas)", static_cast<guint64>(document.frameId), document.url.c_str(),
                                     name.c_str(), &pieces);
    // Messages reach the page in the order they are sent; the answer comes back through
    // the main loop. Cancelled when this browser goes away, so done never outlives it.
    webkit_web_view_send_message_to_page(m_view, webkit_user_message_new(kCallFunction, params), m_cancellable,
                                         OnCallReply, new PendingCall{std::move(done)});
  }

 private:
  // The view and its content manager leave the host and this browser: closed, or handed
  // over to leave.
  void ReleaseView() {
    if (m_context) {
      g_signal_handlers_disconnect_by_data(m_context, this);
      m_context = nullptr;
    }
    if (m_content) {
      g_signal_handlers_disconnect_by_data(m_content, this);
      g_object_unref(m_content);
      m_content = nullptr;
    }
    if (!m_view) return;
    g_signal_handlers_disconnect_by_data(m_view, this);
    if (m_host && gtk_widget_get_parent(GTK_WIDGET(m_view)) == m_host)
      gtk_container_remove(GTK_CONTAINER(m_host), GTK_WIDGET(m_view));
    g_object_unref(m_view);
    m_view = nullptr;
  }

  PagePolicy* Policy() const { return m_control.Options().policy; }

  template <typename F>
  static auto Guarded(F&& f, decltype(f()) fallback) -> decltype(f()) {
    return CallReportingExceptions("a browser event handler", std::forward<F>(f), fallback);
  }

  // TRUE refuses the page's full screen. Let through, WebKit makes the window full screen
  // and the element fill the view; the owner hides its chrome (and where no window
  // manager does full screen, the layer covers the monitor).
  static gboolean OnEnterFullScreen(WebKitWebView*, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    b->m_pageFullScreen = Guarded([&] { return detail::BrowserEntry::PageFullScreen(b->m_control, true); }, false);
    return !b->m_pageFullScreen;
  }

  static gboolean OnLeaveFullScreen(WebKitWebView*, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    if (!b->m_pageFullScreen) return FALSE;
    b->m_pageFullScreen = false;
    Guarded([&] { return detail::BrowserEntry::PageFullScreen(b->m_control, false); }, false);
    return FALSE;
  }

  static void OnHostGrabFocus(GtkWidget*, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    if (b->m_view) gtk_widget_grab_focus(GTK_WIDGET(b->m_view));  // nothing while hidden
  }

  static gboolean OnHostDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    return Guarded(
        [&]() -> gboolean {
          // With redraw off nothing of the host is drawn, the page included; a hidden
          // page is covered by the host.
          if (!b->m_control.IsRedrawOn()) return TRUE;
          Canvas canvas(cr, {gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)});
          cairo_save(cr);
          b->m_control.OnPaint(canvas);
          cairo_restore(cr);
          return b->m_pageShown ? FALSE : TRUE;
        },
        TRUE);
  }

  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return b->RefuseWhatCannotBeShown(decision);
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
      return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    NoteNavigation(b->m_view, action);
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const bool cancel =
        Guarded([&] { return b->m_control.IsCreated() && detail::BrowserEntry::BeforeNavigate2(b->m_control, uri ? uri : ""); }, false);
    // A new window that passed here comes to OnCreate next: it has had its test.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) b->m_newWindowTested = cancel ? "" : (uri ? uri : "");
    if (!cancel) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }

  // A page asks for a new window (target=_blank, window.open). No second web window ever
  // opens in the client: after the owner's navigation test (a new window aimed at the
  // game still hands off), the policy says what becomes of the address.
  static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    const char* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string uri = raw ? raw : "";
    const bool tested = !b->m_newWindowTested.empty() && b->m_newWindowTested == uri;
    b->m_newWindowTested.clear();
    const bool cancel =
        !tested && Guarded([&] { return b->m_control.IsCreated() && detail::BrowserEntry::BeforeNavigate2(b->m_control, uri); }, false);
    if (cancel || !b->Policy()) return nullptr;
    const bool byClick = webkit_navigation_action_is_user_gesture(action);
    Guarded([&] { b->Policy()->OnNewWindow(uri, byClick); return 0; }, 0);
    return nullptr;
  }

  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    // Completed documents, frames included, come from the extension.
    if (!b->m_control.IsCreated() || event != WEBKIT_LOAD_COMMITTED) return;
    const char* uri = webkit_web_view_get_uri(view);
    const BrowserDocument top{&b->m_control, b->m_mainFrameId, true, uri ? uri : ""};
    Guarded([&] { detail::BrowserEntry::NavigateComplete2(b->m_control, top); return 0; }, 0);
  }

  // A response the view cannot show would become a download: the view never saves it;
  // the policy is told.
  gboolean RefuseWhatCannotBeShown(WebKitPolicyDecision* decision) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    if (webkit_response_policy_decision_is_mime_type_supported(response)) return FALSE;
    WebKitURIResponse* answer = webkit_response_policy_decision_get_response(response);
    const char* uri = webkit_uri_response_get_uri(answer);
    const char* type = webkit_uri_response_get_mime_type(answer);
    const std::string address = uri ? uri : "";
    webkit_policy_decision_ignore(decision);
    const bool byClick = TakeClicked(m_view, address);
    if (Policy()) Guarded([&] { Policy()->OnDownload(address, byClick, type ? type : "no type"); return 0; }, 0);
    return TRUE;
  }

  static void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    if (webkit_download_get_web_view(download) != b->m_view || !b->Policy()) return;
    WebKitURIRequest* request = webkit_download_get_request(download);
    const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
    const std::string address = uri ? uri : "";
    const bool byClick = TakeClicked(b->m_view, address);
    Guarded([&] { b->Policy()->OnDownload(address, byClick, "a download link"); return 0; }, 0);
  }

  static void OnDownloadClick(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value) || !b->Policy()) return;
    char* uri = jsc_value_to_string(value);
    const std::string address = uri;
    g_free(uri);
    Guarded([&] { b->Policy()->OnDownload(address, true, "a download link"); return 0; }, 0);
  }

  // None for a load stopped on purpose: cancelled, or ended by a policy decision such
  // as a cancelled BeforeNavigate2 or a refused download.
  static std::optional<LoadFailure> Classify(const GError* error) {
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) || error->domain == WEBKIT_POLICY_ERROR ||
        error->domain == WEBKIT_PLUGIN_ERROR || error->domain == WEBKIT_DOWNLOAD_ERROR)
      return std::nullopt;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED)) return LoadFailure::Refused;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_HOST_NOT_FOUND) || error->domain == G_RESOLVER_ERROR)
      return LoadFailure::NotFound;
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) return LoadFailure::TimedOut;
    if (error->domain == G_TLS_ERROR) return LoadFailure::Certificate;
    return LoadFailure::Other;
  }

  // True when the policy's page is shown; false leaves the engine's own.
  bool ShowLoadFailure(const char* uri, LoadFailure failure, const char* detail) {
    const std::string address = uri ? uri : "";
    const std::string html =
        Policy() ? Guarded([&] { return Policy()->OnLoadFailed(address, failure, detail); }, std::string()) : "";
    if (html.empty()) return false;
    // Shown under the failed address, so that its links and a reload load it again.
    webkit_web_view_load_alternate_html(m_view, html.c_str(), address.c_str(), nullptr);
    return true;
  }

  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self) {
    const std::optional<LoadFailure> failure = Classify(error);
    if (!failure) return FALSE;
    return static_cast<GtkBrowser*>(self)->ShowLoadFailure(uri, *failure, error->message) ? TRUE : FALSE;
  }

  // A certificate that is not trusted is never accepted: the load fails like any other.
  static gboolean OnTlsErrors(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer self) {
    static_cast<GtkBrowser*>(self)->ShowLoadFailure(uri, LoadFailure::Certificate, "certificate not trusted");
    return TRUE;
  }

  static void OnWebProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;  // the client ended it on purpose
    const char* uri = webkit_web_view_get_uri(view);
    std::fprintf(stderr, "browser: the web process of %s %s\n", uri ? uri : "(no page)",
                 reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "went past its memory limit" : "crashed");
    if (b->Policy() && Guarded([&] { return b->Policy()->ReloadAfterProcessGone(); }, false)) {
      webkit_web_view_reload(view);
      return;
    }
    Guarded([&] { detail::BrowserEntry::PageProcessGone(b->m_control); return 0; }, 0);
  }

  static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    return Guarded([&] { return detail::BrowserEntry::AskContextMenu(b->m_control); }, true) ? TRUE : FALSE;
  }

  static gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    if (!b->m_control.IsCreated()) return FALSE;
    if (event->type == GDK_3BUTTON_PRESS) return FALSE;
    PageMouseEvent e;
    e.button = static_cast<int>(event->button);
    e.down = event->type != GDK_BUTTON_RELEASE;
    e.doubleClick = event->type == GDK_2BUTTON_PRESS;
    e.screen = {static_cast<int>(event->x_root), static_cast<int>(event->y_root)};
    if (event->state & GDK_BUTTON1_MASK) e.flags |= mk::LButton;
    if (event->state & GDK_BUTTON3_MASK) e.flags |= mk::RButton;
    if (event->state & GDK_SHIFT_MASK) e.flags |= mk::Shift;
    if (event->state & GDK_CONTROL_MASK) e.flags |= mk::Control;
    return Guarded([&] { return detail::BrowserEntry::PageMouse(b->m_control, e); }, false) ? TRUE : FALSE;
  }

  static gboolean OnAuthenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer self) {
    // A silent browser shows no dialog of its own; the request is refused.
    if (!static_cast<GtkBrowser*>(self)->m_silent) return FALSE;
    webkit_authentication_request_cancel(request);
    return TRUE;
  }

  static PagePermission KindOf(WebKitPermissionRequest* request) {
    if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request) || WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request))
      return PagePermission::MediaDevices;
    if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request)) return PagePermission::Notifications;
    if (WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request)) return PagePermission::Geolocation;
    if (WEBKIT_IS_POINTER_LOCK_PERMISSION_REQUEST(request)) return PagePermission::PointerLock;
    return PagePermission::Other;
  }

  // Answered at once, with no question to the player.
  static gboolean OnPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    const PagePermission kind = KindOf(request);
    if (b->Policy() && Guarded([&] { return b->Policy()->AllowPermission(kind); }, false))
      webkit_permission_request_allow(request);
    else
      webkit_permission_request_deny(request);
    return TRUE;
  }

  static gboolean OnUserMessage(WebKitWebView*, WebKitUserMessage* message, gpointer self) {
    auto* b = static_cast<GtkBrowser*>(self);
    if (!b->m_control.IsCreated()) return FALSE;
    const char* name = webkit_user_message_get_name(message);
    GVariant* params = webkit_user_message_get_parameters(message);
    if (!params) return FALSE;
    const bool bridge = b->m_control.Options().scriptBridge;
    return Guarded(
        [&]() -> gboolean {
          if (g_str_equal(name, kDocumentComplete) && g_variant_is_of_type(params, G_VARIANT_TYPE("(tbs)"))) {
            b->OnDocumentMessage(params);
            return TRUE;
          }
          if (bridge && g_str_equal(name, kExternalCallMessage) &&
              g_variant_is_of_type(params, G_VARIANT_TYPE(kExternalCallType))) {
            b->OnExternalMessage(params);
            return TRUE;
          }
          return FALSE;
        },
        TRUE);
  }

  void OnDocumentMessage(GVariant* params) {
    guint64 frameId = 0;
    gboolean main = FALSE;
    const char* uri = nullptr;
    g_variant_get(params, "(tb&s)", &frameId, &main, &uri);
    if (main) m_mainFrameId = frameId;
    detail::BrowserEntry::DocumentComplete(m_control, {&m_control, frameId, main != FALSE, uri});
  }

  void OnExternalMessage(GVariant* params) {
    ExternalCall call;
    if (!ReadExternalCall(params, call)) return;
    detail::BrowserEntry::ExternalCall(m_control, {&m_control, call.frameId, call.mainFrame, call.url}, call.method, call.args);
  }

  static void OnCallReply(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<PendingCall> call(static_cast<PendingCall*>(data));
    GError* error = nullptr;
    WebKitUserMessage* reply = webkit_web_view_send_message_to_page_finish(WEBKIT_WEB_VIEW(source), result, &error);
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    ScriptCallResult answer{ScriptCallStatus::Failed, error ? error->message : "no reply"};
    if (reply) {
      GVariant* params = webkit_user_message_get_parameters(reply);
      if (params && g_variant_is_of_type(params, G_VARIANT_TYPE("(is)"))) {
        gint32 status = 0;
        const char* text = nullptr;
        g_variant_get(params, "(i&s)", &status, &text);
        if (status >= 0 && status <= static_cast<gint32>(ScriptCallStatus::Failed))
          answer = {static_cast<ScriptCallStatus>(status), text ? text : ""};
      }
      g_object_unref(reply);
    }
    if (error) g_error_free(error);
    if (cancelled || !call->done) return;
    Guarded([&] { call->done(answer); return 0; }, 0);
  }

  BrowserControl& m_control;
  WebKitWebView* m_view = nullptr;
  bool m_pageFullScreen = false;  // the page is in its own full screen
  GtkWidget* m_host = nullptr;
  WebKitUserContentManager* m_content = nullptr;
  WebKitWebContext* m_context = nullptr;  // not owned: the views' contexts last the run
  WebKitUserStyleSheet* m_sheet = nullptr;
  std::string m_css;
  std::string m_newWindowTested;  // the new window the navigation test has just passed
  GCancellable* m_cancellable = g_cancellable_new();
  guint64 m_mainFrameId = 0;
  bool m_silent = false;
  bool m_pageShown = true;
};

}  // namespace
}  // namespace os::gtk

namespace os::detail {

std::unique_ptr<BrowserImpl> CreateBrowserImpl(BrowserControl& control) {
  return std::make_unique<gtk::GtkBrowser>(control);
}

}  // namespace os::detail
