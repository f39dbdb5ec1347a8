#include "status_notifier_item.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "os/gui_thread.h"

namespace os::gtk {
namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr int kCallTimeoutMs = 2000;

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
  static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  return node ? node->interfaces[0] : nullptr;
}

GDBusConnection* SessionBus() { return g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr); }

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

}  // namespace

bool StatusNotifierItem::WatcherPresent() {
  GDBusConnection* bus = SessionBus();
  if (!bus) return false;
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "NameHasOwner",
                                                g_variant_new("(s)", kWatcherName), G_VARIANT_TYPE("(b)"),
                                                G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
  gboolean present = FALSE;
  if (reply) {
    g_variant_get(reply, "(b)", &present);
    g_variant_unref(reply);
  }
  g_object_unref(bus);
  return present != FALSE;
}

StatusNotifierItem::~StatusNotifierItem() { Stop(); }

bool StatusNotifierItem::Start(const Picture& icon, const std::string& tip, std::function<void(TrayEvent)> onEvent) {
  Stop();
  m_bus = SessionBus();
  if (!m_bus || !ItemInterface()) return false;
  static std::atomic<int> serial{0};
  m_name = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
  m_pixmaps = Pixmaps(icon);
  m_tip = tip;
  m_onEvent = std::move(onEvent);
  m_objectId = g_dbus_connection_register_object(m_bus, kItemPath, ItemInterface(), &kVTable, this, nullptr, nullptr);
  GVariant* owned = m_objectId == 0 ? nullptr
                                    : g_dbus_connection_call_sync(
                                          m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                          "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", m_name.c_str(), 4u),
                                          G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
  if (owned) g_variant_unref(owned);
  GVariant* registered =
      owned == nullptr ? nullptr
                       : g_dbus_connection_call_sync(m_bus, kWatcherName, "/StatusNotifierWatcher", kWatcherName,
                                                     "RegisterStatusNotifierItem", g_variant_new("(s)", m_name.c_str()),
                                                     nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
  if (!registered) {
    Stop();
    return false;
  }
  g_variant_unref(registered);
  return true;
}

void StatusNotifierItem::Stop() {
  *m_alive = false;
  m_alive = std::make_shared<bool>(true);
  if (m_bus) {
    if (m_objectId != 0) g_dbus_connection_unregister_object(m_bus, m_objectId);
    if (!m_name.empty()) {
      // Giving the name up is how the watcher learns that the item is gone.
      GVariant* released = g_dbus_connection_call_sync(
          m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
          g_variant_new("(s)", m_name.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
      if (released) g_variant_unref(released);
    }
    g_object_unref(m_bus);
  }
  m_bus = nullptr;
  m_objectId = 0;
  m_name.clear();
  if (m_pixmaps) g_variant_unref(m_pixmaps);
  m_pixmaps = nullptr;
  m_onEvent = nullptr;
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
