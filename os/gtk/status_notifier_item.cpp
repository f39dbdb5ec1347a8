// GTK layer: the notification icon as a StatusNotifierItem on the session bus. Nothing
// here waits for the bus: the item is exported, named and registered step by step, and
// its owner hears whether the watcher took it.
#include "status_notifier_item.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "layer_state.h"
#include "os/gui_thread.h"

namespace os::gtk {
namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kItemPath = "/StatusNotifierItem";
// How long a step may take: past it the icon goes to the XEmbed tray, or the window comes
// back minimised.
constexpr int kCallTimeoutMs = 5000;

constexpr const char* kIntrospection = R"xml(
<node>
  <interface name="org.kde.StatusNotifierItem">
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
  </interface>
</node>)xml";

GDBusInterfaceInfo* ItemInterface() {
  GDBusNodeInfo*& node = gtk::Layer().services.trayItemNode;
  if (!node) node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  return node ? node->interfaces[0] : nullptr;
}

// ARGB32 in network byte order, straight alpha, as the protocol wants it.
GVariant* Pixmaps(const Picture& icon) {
  GVariantBuilder all;
  g_variant_builder_init(&all, G_VARIANT_TYPE("a(iiay)"));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(icon.Width() * icon.Height() * 4));
  for (int y = 0; y < icon.Height(); ++y) {
    for (int x = 0; x < icon.Width(); ++x) {
      const std::uint32_t argb = icon.StraightPixelAt(x, y);
      for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(argb >> shift));
    }
  }
  GVariant* data = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes.data(), bytes.size(), 1);
  g_variant_builder_add(&all, "(ii@ay)", icon.Width(), icon.Height(), data);
  return g_variant_ref_sink(g_variant_builder_end(&all));
}

void OnMethodCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant*,
                  GDBusMethodInvocation* invocation, gpointer self) {
  static_cast<StatusNotifierItem*>(self)->OnMethod(method, invocation);
}

GVariant* OnGetProperty(GDBusConnection*, const char*, const char*, const char*, const char* name, GError**,
                        gpointer self) {
  return static_cast<StatusNotifierItem*>(self)->Property(name);
}

const GDBusInterfaceVTable kVTable = {OnMethodCall, OnGetProperty, nullptr, {}};

// Whether a finished step's error says it was cancelled: its item is gone and must not
// be touched.
bool Cancelled(GError* error) { return error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED); }

// How a finished bus call went; a call whose item is gone must not touch it.
enum class CallOutcome { ItemGone, Failed, Answered };

CallOutcome FinishCall(GObject* bus, GAsyncResult* result) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
  const bool cancelled = Cancelled(error);
  if (error) g_error_free(error);
  if (reply) g_variant_unref(reply);
  if (cancelled) return CallOutcome::ItemGone;
  return reply ? CallOutcome::Answered : CallOutcome::Failed;
}

}  // namespace

StatusNotifierItem::~StatusNotifierItem() { Stop(); }

// Every step is asynchronous, so that a watcher that owns its name but never answers
// cannot freeze the windows: the session bus, the item's own name, then the watcher.
void StatusNotifierItem::Start(const Picture& icon, const std::string& tip, std::function<void(TrayEvent)> onEvent,
                               std::function<void(bool)> onResult) {
  Stop();
  m_pixmaps = Pixmaps(icon);
  m_tip = tip;
  m_onEvent = std::move(onEvent);
  m_onResult = std::move(onResult);
  m_cancellable = g_cancellable_new();
  g_bus_get(G_BUS_TYPE_SESSION, m_cancellable, OnBus, this);
}

void StatusNotifierItem::OnBus(GObject*, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_finish(result, &error);
  const bool cancelled = Cancelled(error);
  if (error) g_error_free(error);
  if (cancelled) return;
  auto* item = static_cast<StatusNotifierItem*>(self);
  item->m_bus = bus;
  if (!bus || !ItemInterface()) return item->Finish(false);
  static std::atomic<int> serial{0};
  item->m_name = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
  item->m_objectId = g_dbus_connection_register_object(bus, kItemPath, ItemInterface(), &kVTable, item, nullptr, nullptr);
  if (item->m_objectId == 0) return item->Finish(false);
  g_dbus_connection_call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                         g_variant_new("(su)", item->m_name.c_str(), 4u), G_VARIANT_TYPE("(u)"),
                         G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, item->m_cancellable, OnNameRequested, item);
}

void StatusNotifierItem::OnNameRequested(GObject* bus, GAsyncResult* result, gpointer self) {
  const CallOutcome outcome = FinishCall(bus, result);
  if (outcome == CallOutcome::ItemGone) return;
  auto* item = static_cast<StatusNotifierItem*>(self);
  if (outcome == CallOutcome::Failed) return item->Finish(false);
  // No watcher is started for us: where none runs the call fails at once.
  g_dbus_connection_call(item->m_bus, kWatcherName, "/StatusNotifierWatcher", kWatcherName,
                         "RegisterStatusNotifierItem", g_variant_new("(s)", item->m_name.c_str()), nullptr,
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, item->m_cancellable, OnRegistered, item);
}

void StatusNotifierItem::OnRegistered(GObject* bus, GAsyncResult* result, gpointer self) {
  const CallOutcome outcome = FinishCall(bus, result);
  if (outcome == CallOutcome::ItemGone) return;
  static_cast<StatusNotifierItem*>(self)->Finish(outcome == CallOutcome::Answered);
}

void StatusNotifierItem::Finish(bool registered) {
  const auto onResult = std::move(m_onResult);
  m_onResult = nullptr;
  if (!registered) Stop();
  if (onResult) onResult(registered);  // may destroy this item
}

void StatusNotifierItem::Stop() {
  *m_alive = false;
  m_alive = std::make_shared<bool>(true);
  if (m_cancellable) {
    g_cancellable_cancel(m_cancellable);
    g_object_unref(m_cancellable);
  }
  m_cancellable = nullptr;
  if (m_bus) {
    if (m_objectId != 0) g_dbus_connection_unregister_object(m_bus, m_objectId);
    // Giving the name up is how the watcher learns that the item is gone; nothing waits
    // for the answer.
    if (!m_name.empty())
      g_dbus_connection_call(m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "ReleaseName", g_variant_new("(s)", m_name.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE,
                             kCallTimeoutMs, nullptr, nullptr, nullptr);
    g_object_unref(m_bus);
  }
  m_bus = nullptr;
  m_objectId = 0;
  m_name.clear();
  if (m_pixmaps) g_variant_unref(m_pixmaps);
  m_pixmaps = nullptr;
  m_onEvent = nullptr;
  m_onResult = nullptr;
}

void StatusNotifierItem::OnMethod(const char* method, GDBusMethodInvocation* invocation) {
  const std::string name = method;
  TrayEvent event = TrayEvent::Other;
  if (name == "Activate") event = TrayEvent::LeftUp;
  else if (name == "SecondaryActivate") event = TrayEvent::LeftDoubleClick;
  else if (name == "ContextMenu") event = TrayEvent::RightUp;
  g_dbus_method_invocation_return_value(invocation, nullptr);
  // Answered first; the owner may remove the item, which is done outside this call.
  std::weak_ptr<bool> alive = m_alive;
  PostToGuiThread([this, alive, event] {
    const auto flag = alive.lock();
    if (!flag || !*flag || !m_onEvent) return;
    const auto handler = m_onEvent;
    handler(event);
  });
}

GVariant* StatusNotifierItem::Property(const char* name) const {
  const std::string p = name;
  if (p == "Category") return g_variant_new_string("ApplicationStatus");
  if (p == "Id") return g_variant_new_string("gameclient");
  if (p == "Title") return g_variant_new_string(m_tip.c_str());
  if (p == "Status") return g_variant_new_string("Active");
  if (p == "IconName") return g_variant_new_string("");
  if (p == "IconPixmap") return g_variant_ref(m_pixmaps);
  if (p == "ItemIsMenu") return g_variant_new_boolean(FALSE);
  if (p == "ToolTip")
    return g_variant_new("(s@a(iiay)ss)", "", g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0), m_tip.c_str(),
                         "");
  return nullptr;
}

}  // namespace os::gtk
