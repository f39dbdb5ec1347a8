// GTK layer: a system-wide shortcut through the desktop portal's GlobalShortcuts interface
// (xdg-desktop-portal; KDE's backend has it, GNOME 43's does not). On Wayland an X11 key
// grab of ours sees keys only while one of our windows has the focus; the portal's
// shortcut reaches us whichever window has it. Nothing here waits for the bus.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>

namespace os::gtk {

class PortalShortcut {
 public:
  // Asks the portal for a session and binds the shortcut in it (the desktop may ask the
  // player to confirm the key); onActivated runs each time it is pressed. onResult hears
  // once whether it was bound.
  PortalShortcut(std::string id, std::string description, std::string trigger, std::function<void()> onActivated,
                 std::function<void(bool bound)> onResult);
  ~PortalShortcut();  // closes the session
  PortalShortcut(const PortalShortcut&) = delete;
  PortalShortcut& operator=(const PortalShortcut&) = delete;

 private:
  static void OnBus(GObject*, GAsyncResult* result, gpointer self);
  static void OnCallDone(GObject* bus, GAsyncResult* result, gpointer self);
  static void OnResponse(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                         gpointer self);
  static void OnActivated(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                          gpointer self);
  // Calls a GlobalShortcuts method whose answer comes as the Response of a request object
  // named after `token`.
  void Request(const char* method, GVariant* parameters, const std::string& token);
  void Finish(bool bound);

  std::string m_id;
  std::string m_description;
  std::string m_trigger;
  std::function<void()> m_onActivated;
  std::function<void(bool)> m_onResult;
  GCancellable* m_cancellable = nullptr;
  GDBusConnection* m_bus = nullptr;
  guint m_responseSubscription = 0;
  guint m_activatedSubscription = 0;
  std::string m_session;  // the session's object path once created
  bool m_binding = false; // the request in flight is BindShortcuts (else CreateSession)
};

}  // namespace os::gtk
