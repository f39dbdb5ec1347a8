// Offscreen layer: the notification area is a record a test reads and clicks.
#include "os/offscreen.h"
#include "os/tray_icon.h"

namespace os {

struct TrayIcon::Impl {};

namespace {

// One slot for the whole process: a later Add by another icon overwrites what is here.
struct TrayArea {
  TrayHost host = TrayHost::StatusNotifier;  // what the desktop offers
  TrayIcon* shown = nullptr;
  std::string tip;
  std::function<void(TrayEvent)> onEvent;
  std::function<void()> onLost;
};

TrayArea& Area() {
  static TrayArea area;
  return area;
}

}  // namespace

TrayIcon::TrayIcon() = default;

TrayIcon::~TrayIcon() { Remove(); }

TrayHost TrayIcon::Add(const Picture&, const std::string& tip, std::function<void(TrayEvent)> onEvent,
                       std::function<void()> onLost) {
  // Clears this icon's earlier record first, so a None result leaves it neither shown nor holding
  // old handlers.
  Remove();
  TrayArea& area = Area();
  if (area.host == TrayHost::None) return TrayHost::None;
  area.shown = this;
  area.tip = tip;
  area.onEvent = std::move(onEvent);
  area.onLost = std::move(onLost);
  m_host = area.host;
  return m_host;
}

void TrayIcon::Remove() {
  if (m_host == TrayHost::None) return;
  m_host = TrayHost::None;
  TrayArea& area = Area();
  // Another icon may have taken the slot since; its record must survive this one's removal.
  if (area.shown == this) {
    area.shown = nullptr;
    area.tip.clear();
    area.onEvent = nullptr;
    area.onLost = nullptr;
  }
}

namespace offscreen {

// Read only by Add, so an icon already shown stays, with the host it was given.
void SetTrayHost(TrayHost host) { Area().host = host; }
bool TrayIconShown() { return Area().shown != nullptr; }
std::string TrayTip() { return Area().tip; }

bool ClickTray(TrayEvent event) {
  TrayArea& area = Area();
  if (!area.shown || !area.onEvent) return false;
  const auto handler = area.onEvent;  // the handler may remove the icon
  handler(event);
  return true;
}

bool LoseTrayIcon() {
  TrayArea& area = Area();
  if (!area.shown) return false;
  // Copied because Remove empties the stored handler. The icon goes before the call, so the owner
  // finds the area free and an icon it adds from the handler stays.
  const auto onLost = area.onLost;
  area.shown->Remove();
  if (onLost) onLost();
  return true;
}

}  // namespace offscreen
}  // namespace os
