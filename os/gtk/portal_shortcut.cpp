/*
 * Binds one global shortcut through the desktop portal, as a chain of asynchronous steps on the
 * session bus: get the bus, CreateSession, BindShortcuts, then listen for Activated. A portal
 * method's D-Bus reply only acknowledges the call; its result comes later as a Response signal, so
 * Request sets up both and OnResponse moves the chain on. A failed step ends in Finish(false), and
 * the answer to BindShortcuts ends in Finish with its outcome. Destroying the object at any step
 * cancels the pending call, drops the subscriptions and closes the session.
 */
#include "portal_shortcut.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace os::gtk {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kShortcuts = "org.freedesktop.portal.GlobalShortcuts";
// Bounds the wait for a call's D-Bus reply only. The Response signal has no time limit here, so a
// portal that asks the player first may take longer.
constexpr int kCallTimeoutMs = 5000;

bool Cancelled(const GError* error) { return error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED); }

// Unique in the process by the counter and between processes by the pid: in process 77 the first
// token is gameclient_77_1, the next gameclient_77_2.
std::string NewToken() {
  static std::atomic<int> serial{0};
  return "gameclient_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
}

// Where the portal puts the request object of a call made with handle_token `token`:
// .../request/SENDER/TOKEN, SENDER being our unique name without ':' and with '_' for '.'.
std::string RequestPath(GDBusConnection* bus, const std::string& token) {
  std::string sender = g_dbus_connection_get_unique_name(bus) ? g_dbus_connection_get_unique_name(bus) : "";
  if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
  // For example, :1.42 with token gameclient_77_2 gives
  // /org/freedesktop/portal/desktop/request/1_42/gameclient_77_2.
  std::replace(sender.begin(), sender.end(), '.', '_');
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

}  // namespace

PortalShortcut::PortalShortcut(std::string id, std::string description, std::string trigger,
                               std::function<void()> onActivated, std::function<void(bool)> onResult)
    : m_id(std::move(id)),
      m_description(std::move(description)),
      m_trigger(std::move(trigger)),
      m_onActivated(std::move(onActivated)),
      m_onResult(std::move(onResult)),
      m_cancellable(g_cancellable_new()) {
  // The callbacks get a bare pointer to this object, so it must stay at its address until it is
  // destroyed. The result comes later, from the main loop.
  g_bus_get(G_BUS_TYPE_SESSION, m_cancellable, OnBus, this);
}

PortalShortcut::~PortalShortcut() {
  // Pending callbacks still run after this, but see the cancellation and leave the destroyed
  // object alone.
  g_cancellable_cancel(m_cancellable);
  g_object_unref(m_cancellable);
  if (!m_bus) return;
  if (m_responseSubscription) g_dbus_connection_signal_unsubscribe(m_bus, m_responseSubscription);
  if (m_activatedSubscription) g_dbus_connection_signal_unsubscribe(m_bus, m_activatedSubscription);
  // Sent without m_cancellable, which is already cancelled and would stop the call, and without a
  // callback, which would outlive the object.
  if (!m_session.empty())  // nothing waits for the answer
    g_dbus_connection_call(m_bus, kPortal, m_session.c_str(), "org.freedesktop.portal.Session", "Close", nullptr,
                           nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr, nullptr);
  g_object_unref(m_bus);
}

void PortalShortcut::OnBus(GObject*, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_finish(result, &error);
  const bool cancelled = Cancelled(error);
  if (error) g_error_free(error);
  // Cancelled means the destructor has run: self is dangling and must not be touched, and a bus
  // reference that came all the same is dropped here.
  if (cancelled) {
    if (bus) g_object_unref(bus);
    return;
  }
  auto* shortcut = static_cast<PortalShortcut*>(self);
  // Takes over the reference from g_bus_get_finish; the destructor gives it back.
  shortcut->m_bus = bus;
  if (!bus) return shortcut->Finish(false);
  const std::string sessionToken = NewToken();
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  const std::string token = NewToken();
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_variant_builder_add(&options, "{sv}", "session_handle_token", g_variant_new_string(sessionToken.c_str()));
  shortcut->Request("CreateSession", g_variant_new("(a{sv})", &options), token);
}

void PortalShortcut::Request(const char* method, GVariant* parameters, const std::string& token) {
  // Subscribed before the call, so that a quick answer is not missed.
  if (m_responseSubscription) g_dbus_connection_signal_unsubscribe(m_bus, m_responseSubscription);
  // One subscription serves one request at a time: the path ends in this call's token, so the one
  // for CreateSession is replaced when BindShortcuts is sent.
  m_responseSubscription = g_dbus_connection_signal_subscribe(
      m_bus, kPortal, "org.freedesktop.portal.Request", "Response", RequestPath(m_bus, token).c_str(), nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE, OnResponse, this, nullptr);
  // No portal is started for us: where none runs the call fails at once.
  g_dbus_connection_call(m_bus, kPortal, kPortalPath, kShortcuts, method, parameters, G_VARIANT_TYPE("(o)"),
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, m_cancellable, OnCallDone, this);
}

void PortalShortcut::OnCallDone(GObject* bus, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
  const bool cancelled = Cancelled(error);
  if (error) g_error_free(error);
  if (reply) g_variant_unref(reply);
  if (cancelled) return;
  // A reply is no success yet, so nothing is reported for it: OnResponse does that.
  if (!reply) static_cast<PortalShortcut*>(self)->Finish(false);  // no portal, or no GlobalShortcuts in it
}

void PortalShortcut::OnResponse(GDBusConnection*, const char*, const char*, const char*, const char*,
                                GVariant* parameters, gpointer self) {
  auto* shortcut = static_cast<PortalShortcut*>(self);
  // Only 0 counts as success below.
  guint32 response = 2;
  GVariant* results = nullptr;
  g_variant_get(parameters, "(u@a{sv})", &response, &results);
  // The second answer, to BindShortcuts, ends the chain; the first, to CreateSession, goes on
  // below.
  if (shortcut->m_binding) {
    if (results) g_variant_unref(results);
    return shortcut->Finish(response == 0);
  }
  const char* session = nullptr;
  if (response == 0 && results) {
    // A string in the interface's first version, an object path in later ones.
    if (!g_variant_lookup(results, "session_handle", "&s", &session))
      g_variant_lookup(results, "session_handle", "&o", &session);
  }
  // Copied before results is released, since the looked-up string points into it.
  if (session) shortcut->m_session = session;
  if (results) g_variant_unref(results);
  // Covers a refused request as well as an answer without a session handle.
  if (shortcut->m_session.empty()) return shortcut->Finish(false);
  // Listening starts before the binding is asked for, so an early key press is not lost.
  shortcut->m_activatedSubscription =
      g_dbus_connection_signal_subscribe(shortcut->m_bus, kPortal, kShortcuts, "Activated", kPortalPath, nullptr,
                                         G_DBUS_SIGNAL_FLAGS_NONE, OnActivated, shortcut, nullptr);
  GVariantBuilder properties;
  g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&properties, "{sv}", "description", g_variant_new_string(shortcut->m_description.c_str()));
  g_variant_builder_add(&properties, "{sv}", "preferred_trigger", g_variant_new_string(shortcut->m_trigger.c_str()));
  GVariantBuilder shortcuts;
  g_variant_builder_init(&shortcuts, G_VARIANT_TYPE("a(sa{sv})"));
  g_variant_builder_add(&shortcuts, "(s@a{sv})", shortcut->m_id.c_str(), g_variant_builder_end(&properties));
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  const std::string token = NewToken();
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  // Set before the request goes out, so that the next Response is read as the binding's.
  shortcut->m_binding = true;
  shortcut->Request("BindShortcuts",
                    g_variant_new("(oa(sa{sv})sa{sv})", shortcut->m_session.c_str(), &shortcuts, "", &options),
                    token);
}

void PortalShortcut::OnActivated(GDBusConnection*, const char*, const char*, const char*, const char*,
                                 GVariant* parameters, gpointer self) {
  auto* shortcut = static_cast<PortalShortcut*>(self);
  const char* session = nullptr;
  const char* id = nullptr;
  g_variant_get_child(parameters, 0, "&o", &session);
  g_variant_get_child(parameters, 1, "&s", &id);
  // The subscription matches the portal's signal for whatever session it names, so both session
  // and id are compared.
  if (!session || !id || shortcut->m_session != session || shortcut->m_id != id) return;
  if (shortcut->m_onActivated) shortcut->m_onActivated();
}

void PortalShortcut::Finish(bool bound) {
  // Moved out first, so the result is reported once at most and the handler stays valid while it
  // runs, even if it destroys this object. Callers touch nothing of the object afterwards.
  const auto onResult = std::move(m_onResult);
  m_onResult = nullptr;
  if (onResult) onResult(bound);
}

}  // namespace os::gtk
