// An icon in the desktop's notification area. Where a StatusNotifierItem host runs (a
// watcher on the session bus: KDE, GNOME with its tray extension, XFCE...) the icon is an
// item on the bus; otherwise it goes into an XEmbed system tray (XFCE, LXDE, MATE, tint2,
// trayer). The owner hears of clicks on it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "os/picture.h"

namespace os {

// What the player did to the icon. A bus host's activation is a left click, its secondary
// activation a double click and its context-menu request a right click.
enum class TrayEvent { LeftUp, LeftDoubleClick, RightUp, Other };
enum class TrayHost { None, StatusNotifier, XEmbed };

class TrayIcon {
 public:
  TrayIcon();
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Shows the icon with its tool tip; returns the host that shows it, or None when the
  // desktop offers no notification area. A bus host answers later, so the call never
  // waits for it: StatusNotifier meanwhile; should the host refuse the icon or not answer
  // within a bound, the icon goes to the XEmbed tray, or, without one, it is gone and
  // onLost runs. Events and onLost arrive on the GUI thread; the handler may remove the icon.
  TrayHost Add(const Picture& icon, const std::string& tip, std::function<void(TrayEvent)> onEvent,
               std::function<void()> onLost = {});
  void Remove();
  bool IsShown() const { return m_host != TrayHost::None; }
  TrayHost Host() const { return m_host; }

  struct Impl;

 private:
  std::unique_ptr<Impl> m_impl;
  TrayHost m_host = TrayHost::None;
};

}  // namespace os
