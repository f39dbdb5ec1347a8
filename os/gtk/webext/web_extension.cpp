// Web process extension of the client's browser views. Loaded by WebKit into each web
// process of both contexts; talks to the client only through user messages. In every
// process:
// - per-frame document completion: a native load listener on every frame's window.
// Only in processes of the bridge context (its user data says so):
// - window.external (JsCallClient, getGsName, getNewMsg, Is360Game) in the top document,
//   in frames of the top document's origin and in frames whose address carries the
//   configured part before its query (an empty part is in every address); other frames
//   get none, so a third-party frame cannot drive the client. Calls go to the view
//   typed, fire and forget; a call with a string past 64 KB is refused, and calls past
//   a rate no page needs are dropped, both counted in one line on standard error.
// - calling a named function of one frame, found by frame id and checked by address.
#include <webkit2/webkit-web-extension.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "../../common/bridge_rules.h"

namespace {

constexpr const char* kDocumentComplete = "lc-document-complete";  // (tbs) frame, main, uri
constexpr const char* kExternalCall = "lc-external-call";  // (tbss a(ybds)) frame, main, uri, method, args
constexpr const char* kCallFunction = "lc-call-function";  // (tssas) frame, uri, name, args -> (is)

// Reply codes of kCallFunction, in the order of os::ScriptCallStatus.
enum : gint32 { kOk = 0, kNoDocument = 1, kNoFunction = 2, kThrew = 3, kFailed = 4 };

struct ExtensionState {
  WebKitWebExtension* extension = nullptr;
  bool bridge = false;  // window.external and calls into frames
  std::string bridgeAddressPart;
  std::map<guint64, WebKitFrame*> frames;  // frame id -> frame, cleaned by a weak reference
  os::bridge::CallRateLimiter limiter;      // all pages of this web process together
  guint64 dropped = 0;                      // calls dropped since the last report
  guint64 refused = 0;                      // calls refused for an argument too long
  guint reportSource = 0;
};

ExtensionState& State() {
  static ExtensionState state;
  return state;
}

struct FrameCallData {
  guint64 pageId;
  guint64 frameId;
  std::string method;  // empty for the load listener
};

void FreeFrameCallData(gpointer data) { delete static_cast<FrameCallData*>(data); }

void OnFrameGone(gpointer, GObject* gone) {
  auto& frames = State().frames;
  for (auto it = frames.begin(); it != frames.end();) {
    if (reinterpret_cast<GObject*>(it->second) == gone) it = frames.erase(it);
    else ++it;
  }
}

WebKitFrame* FindFrame(guint64 frameId) {
  auto it = State().frames.find(frameId);
  return it == State().frames.end() ? nullptr : it->second;
}

void SendToView(guint64 pageId, const char* name, GVariant* params) {
  WebKitWebPage* page = webkit_web_extension_get_page(State().extension, pageId);
  if (!page) {
    g_variant_unref(g_variant_ref_sink(params));
    return;
  }
  webkit_web_page_send_message_to_view(page, webkit_user_message_new(name, params), nullptr, nullptr, nullptr);
}

// scheme://host:port of an address; empty when it has none (about:, data:, ...).
std::string OriginOf(const char* uri) {
  if (!uri) return {};
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
  if (!parsed) return {};
  std::string origin;
  const char* scheme = g_uri_get_scheme(parsed);
  const char* host = g_uri_get_host(parsed);
  if (scheme && host && *host) {
    int port = g_uri_get_port(parsed);
    if (port < 0) port = std::strcmp(scheme, "https") == 0 ? 443 : std::strcmp(scheme, "http") == 0 ? 80 : 0;
    gchar* lower = g_ascii_strdown(host, -1);
    origin = std::string(scheme) + "://" + lower + ":" + std::to_string(port);
    g_free(lower);
  }
  g_uri_unref(parsed);
  return origin;
}

bool MayUseExternal(WebKitWebPage* page, WebKitFrame* frame) {
  if (webkit_frame_is_main_frame(frame)) return true;
  const char* uri = webkit_frame_get_uri(frame);
  const std::string address = uri ? uri : "";
  if (os::bridge::AddressCarriesMarker(address, State().bridgeAddressPart)) return true;
  const std::string origin = OriginOf(uri);
  return !origin.empty() && origin == OriginOf(webkit_web_page_get_uri(page));
}

// One line a second at most while calls are being dropped or refused, then none.
gboolean ReportDroppedCalls(gpointer) {
  ExtensionState& state = State();
  if (state.dropped == 0 && state.refused == 0) {
    state.reportSource = 0;
    return G_SOURCE_REMOVE;
  }
  std::fprintf(stderr,
               "web process: window.external: %llu calls dropped (past %.0f a second), %llu refused "
               "(a string argument past %zu bytes)\n",
               static_cast<unsigned long long>(state.dropped), os::bridge::CallRateLimiter::kPerSecond,
               static_cast<unsigned long long>(state.refused), os::bridge::kMaxArgumentBytes);
  std::fflush(stderr);
  state.dropped = 0;
  state.refused = 0;
  return G_SOURCE_CONTINUE;
}

void CountUnsentCall(guint64& counter) {
  ++counter;
  if (State().reportSource == 0) State().reportSource = g_timeout_add_seconds(1, ReportDroppedCalls, nullptr);
}

// The call's arguments typed for the view; none when a string argument is too long.
GVariant* TypedArguments(GPtrArray* args) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(ybds)"));
  for (guint i = 0; args && i < args->len; ++i) {
    auto* value = static_cast<JSCValue*>(g_ptr_array_index(args, i));
    guchar type = 0;  // os::ScriptValue::Type order
    gboolean flag = FALSE;
    double number = 0;
    gchar* text = nullptr;
    if (jsc_value_is_null(value)) {
      type = 1;
    } else if (jsc_value_is_boolean(value)) {
      type = 2;
      flag = jsc_value_to_boolean(value);
    } else if (jsc_value_is_number(value)) {
      type = 3;
      number = jsc_value_to_double(value);
    } else if (jsc_value_is_string(value)) {
      type = 4;
      text = jsc_value_to_string(value);
      if (text && std::strlen(text) > os::bridge::kMaxArgumentBytes) {
        g_free(text);
        g_variant_builder_clear(&builder);
        return nullptr;
      }
    } else if (jsc_value_is_object(value)) {
      type = 5;
    }
    g_variant_builder_add(&builder, "(ybds)", type, flag, number, text ? text : "");
    g_free(text);
  }
  return g_variant_builder_end(&builder);
}

void OnExternalMethod(GPtrArray* args, gpointer data) {
  auto* call = static_cast<FrameCallData*>(data);
  WebKitFrame* frame = FindFrame(call->frameId);
  if (!frame) return;
  if (!State().limiter.Allow(static_cast<double>(g_get_monotonic_time()) / G_USEC_PER_SEC)) {
    CountUnsentCall(State().dropped);
    return;
  }
  GVariant* typed = TypedArguments(args);
  if (!typed) {
    CountUnsentCall(State().refused);
    return;
  }
  const char* uri = webkit_frame_get_uri(frame);
  SendToView(call->pageId, kExternalCall,
             g_variant_new("(tbss@a(ybds))", call->frameId, webkit_frame_is_main_frame(frame), uri ? uri : "",
                           call->method.c_str(), typed));
}

void OnFrameLoad(GPtrArray*, gpointer data) {
  auto* call = static_cast<FrameCallData*>(data);
  WebKitFrame* frame = FindFrame(call->frameId);
  if (!frame) return;
  const char* uri = webkit_frame_get_uri(frame);
  SendToView(call->pageId, kDocumentComplete,
             g_variant_new("(tbs)", call->frameId, webkit_frame_is_main_frame(frame), uri ? uri : ""));
}

JSCValue* NewMethod(JSCContext* context, const char* name, guint64 pageId, guint64 frameId,
                    void (*callback)(GPtrArray*, gpointer)) {
  return jsc_value_new_function_variadic(context, name, G_CALLBACK(callback),
                                         new FrameCallData{pageId, frameId, name ? name : ""}, FreeFrameCallData,
                                         G_TYPE_NONE);
}

void OnWindowObjectCleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
  const guint64 frameId = webkit_frame_get_id(frame);
  const guint64 pageId = webkit_web_page_get_id(page);
  if (!FindFrame(frameId)) {
    State().frames[frameId] = frame;
    g_object_weak_ref(G_OBJECT(frame), OnFrameGone, nullptr);
  }
  JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
  JSCValue* global = jsc_context_get_global_object(context);

  // Added before any page script runs, so the page cannot keep it from being called.
  JSCValue* onLoad = NewMethod(context, nullptr, pageId, frameId, OnFrameLoad);
  JSCValue* ignored = jsc_value_object_invoke_method(global, "addEventListener", G_TYPE_STRING, "load",
                                                     JSC_TYPE_VALUE, onLoad, G_TYPE_NONE);
  if (ignored) g_object_unref(ignored);
  g_object_unref(onLoad);

  if (State().bridge && MayUseExternal(page, frame)) {
    JSCValue* external = jsc_value_new_object(context, nullptr, nullptr);
    for (const char* name : {"JsCallClient", "getGsName", "getNewMsg", "Is360Game"}) {
      JSCValue* method = NewMethod(context, name, pageId, frameId, OnExternalMethod);
      jsc_value_object_set_property(external, name, method);
      g_object_unref(method);
    }
    jsc_value_object_define_property_data(global, "external", JSC_VALUE_PROPERTY_CONFIGURABLE, external);
    g_object_unref(external);
  }
  jsc_context_clear_exception(context);
  g_object_unref(global);
  g_object_unref(context);
}

bool IsPlainIdentifier(const char* name) {
  if (!name || !*name) return false;
  for (const char* p = name; *p; ++p) {
    const bool letter = g_ascii_isalpha(*p) || *p == '_' || *p == '$';
    if (!letter && !(p != name && g_ascii_isdigit(*p))) return false;
  }
  return true;
}

GVariant* Reply(gint32 status, const char* error) { return g_variant_new("(is)", status, error ? error : ""); }

GVariant* CallFunction(GVariant* params) {
  guint64 frameId = 0;
  const char* uri = nullptr;
  const char* name = nullptr;
  GVariant* args = nullptr;
  g_variant_get(params, "(t&s&s@as)", &frameId, &uri, &name, &args);
  WebKitFrame* frame = FindFrame(frameId);
  const char* frameUri = frame ? webkit_frame_get_uri(frame) : nullptr;
  if (!frame || !frameUri || std::strcmp(frameUri, uri) != 0) {
    g_variant_unref(args);
    return Reply(kNoDocument, nullptr);
  }
  if (!IsPlainIdentifier(name)) {
    g_variant_unref(args);
    return Reply(kNoFunction, nullptr);
  }
  JSCContext* context = webkit_frame_get_js_context(frame);
  // Finds functions declared with let and const too, which are not global properties.
  const std::string test = std::string("typeof ") + name + " === \"function\"";
  JSCValue* isFunction = jsc_context_evaluate(context, test.c_str(), -1);
  const bool found = isFunction && jsc_value_to_boolean(isFunction);
  if (isFunction) g_object_unref(isFunction);
  jsc_context_clear_exception(context);
  GVariant* reply = nullptr;
  if (!found) {
    reply = Reply(kNoFunction, nullptr);
  } else {
    JSCValue* function = jsc_context_evaluate(context, name, -1);
    const gsize count = g_variant_n_children(args);
    auto** values = g_new0(JSCValue*, count + 1);
    for (gsize i = 0; i < count; ++i) {
      const char* piece = nullptr;
      g_variant_get_child(args, i, "&s", &piece);
      values[i] = jsc_value_new_string(context, piece);
    }
    JSCValue* result = jsc_value_function_callv(function, static_cast<guint>(count), values);
    if (JSCException* exception = jsc_context_get_exception(context)) {
      reply = Reply(kThrew, jsc_exception_get_message(exception));
      jsc_context_clear_exception(context);
    } else {
      reply = Reply(result ? kOk : kFailed, nullptr);
    }
    if (result) g_object_unref(result);
    for (gsize i = 0; i < count; ++i) g_object_unref(values[i]);
    g_free(values);
    g_object_unref(function);
  }
  g_object_unref(context);
  g_variant_unref(args);
  return reply;
}

gboolean OnPageMessage(WebKitWebPage*, WebKitUserMessage* message, gpointer) {
  if (std::strcmp(webkit_user_message_get_name(message), kCallFunction) != 0) return FALSE;
  if (!State().bridge) {  // a view without the bridge calls nothing in its pages
    webkit_user_message_send_reply(message, webkit_user_message_new(kCallFunction, Reply(kNoDocument, nullptr)));
    return TRUE;
  }
  GVariant* params = webkit_user_message_get_parameters(message);
  GVariant* reply = params && g_variant_is_of_type(params, G_VARIANT_TYPE("(tssas)")) ? CallFunction(params)
                                                                                        : Reply(kFailed, "bad call");
  webkit_user_message_send_reply(message, webkit_user_message_new(kCallFunction, reply));
  return TRUE;
}

// Developer mode (the client's developer variable): page console messages go to
// standard error, for operators debugging their pages.
void OnConsoleMessage(WebKitWebPage* page, WebKitConsoleMessage* message, gpointer) {
  const char* uri = webkit_web_page_get_uri(page);
  const char* source = webkit_console_message_get_source_id(message);
  std::fprintf(stderr, "page console: %s:%u: %s (%s)\n", source && *source ? source : (uri ? uri : ""),
               webkit_console_message_get_line(message), webkit_console_message_get_text(message), uri ? uri : "");
}

bool DeveloperMode() {
  const char* value = g_getenv("GAMECLIENT_WEB_DEVELOPER");
  return value && *value && std::strcmp(value, "0") != 0;
}

void OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  g_signal_connect(page, "user-message-received", G_CALLBACK(OnPageMessage), nullptr);
  if (DeveloperMode() && g_signal_lookup("console-message-sent", WEBKIT_TYPE_WEB_PAGE) != 0)
    g_signal_connect(page, "console-message-sent", G_CALLBACK(OnConsoleMessage), nullptr);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                              const GVariant* userData) {
  State().extension = extension;
  auto* data = const_cast<GVariant*>(userData);
  if (data && g_variant_is_of_type(data, G_VARIANT_TYPE("(bs)"))) {
    gboolean bridge = FALSE;
    const char* part = nullptr;
    g_variant_get(data, "(b&s)", &bridge, &part);
    State().bridge = bridge != FALSE;
    State().bridgeAddressPart = part ? part : "";
  }
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(OnWindowObjectCleared),
                   nullptr);
  g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated), nullptr);
}
