// GTK layer: the toggle command on the session bus (GDBus). The running client owns the
// name below and answers Toggle; `gameclient --toggle` calls it.
#include "os/toggle_command.h"

#include <gio/gio.h>

#include "layer_state.h"
#include "user_action.h"

namespace os {

struct ToggleCommand::Registration {
  const ToggleCommand* command = nullptr;
  guint ownerId = 0;
  GDBusConnection* bus = nullptr;  // where the object is registered
  guint objectId = 0;
};

namespace {

constexpr const char* kName = "io.gameclient.GameClient";
constexpr const char* kPath = "/io/gameclient/GameClient";
constexpr const char* kInterface = "io.gameclient.GameClient";
constexpr int kCallTimeoutMs = 5000;

constexpr const char* kIntrospection = R"(<node>
  <interface name="io.gameclient.GameClient">
    <method name="Toggle"/>
  </interface>
</node>)";

GDBusInterfaceInfo* Interface() {
  GDBusNodeInfo*& node = gtk::Layer().services.toggleNode;
  if (!node) node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  return node ? node->interfaces[0] : nullptr;
}

void OnMethod(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
              GDBusMethodInvocation* invocation, gpointer self) {
  g_dbus_method_invocation_return_value(invocation, nullptr);
  // A desktop shortcut's command carries no event time: the toggle happens now.
  const gtk::UserActionScope action;
  static_cast<const ToggleCommand::Registration*>(self)->command->Fire();
}

const GDBusInterfaceVTable kVTable = {OnMethod, nullptr, nullptr, {}};

void OnBusAcquired(GDBusConnection* bus, const char*, gpointer data) {
  auto* registration = static_cast<ToggleCommand::Registration*>(data);
  GDBusInterfaceInfo* info = Interface();
  if (!info || registration->bus) return;
  registration->objectId = g_dbus_connection_register_object(bus, kPath, info, &kVTable, registration, nullptr, nullptr);
  if (registration->objectId != 0) registration->bus = G_DBUS_CONNECTION(g_object_ref(bus));
}

}  // namespace

ToggleCommand::ToggleCommand() = default;
ToggleCommand::~ToggleCommand() { Stop(); }

void ToggleCommand::Listen(std::function<void()> handler) {
  Stop();
  m_handler = std::move(handler);
  m_registration = std::make_unique<Registration>();
  m_registration->command = this;
  // The object is registered once the bus is reached. A second run never takes the name
  // from the first (no replacing): its toggles go to the first.
  m_registration->ownerId = g_bus_own_name(G_BUS_TYPE_SESSION, kName, G_BUS_NAME_OWNER_FLAGS_NONE, OnBusAcquired,
                                           nullptr, nullptr, m_registration.get(), nullptr);
}

void ToggleCommand::Stop() {
  if (m_registration) {
    // The name is given up at once: a run started in this one's place takes it.
    g_bus_unown_name(m_registration->ownerId);
    if (m_registration->bus) {
      g_dbus_connection_unregister_object(m_registration->bus, m_registration->objectId);
      g_object_unref(m_registration->bus);
    }
  }
  m_registration.reset();
  m_handler = nullptr;
}

bool SendToggle(std::string& error) {
  GError* failure = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
  if (!bus) {
    error = std::string("no session bus (") + (failure ? failure->message : "unknown") + ")";
    if (failure) g_error_free(failure);
    return false;
  }
  GVariant* reply = g_dbus_connection_call_sync(bus, kName, kPath, kInterface, "Toggle", nullptr, nullptr,
                                                G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr, &failure);
  g_object_unref(bus);
  if (reply) {
    g_variant_unref(reply);
    return true;
  }
  const bool noneRuns = g_error_matches(failure, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                        g_error_matches(failure, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
  error = noneRuns ? "no game window of the client is running" : (failure ? failure->message : "no answer");
  if (failure) g_error_free(failure);
  return false;
}

}  // namespace os
