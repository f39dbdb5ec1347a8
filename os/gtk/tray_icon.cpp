// GTK layer: the notification-area icon, on the bus host where one runs, else in the
// XEmbed tray.
#include "os/tray_icon.h"

#include <memory>

#include "status_notifier_item.h"
#include "xembed_tray_icon.h"

namespace os {

struct TrayIcon::Impl {
  std::unique_ptr<gtk::StatusNotifierItem> item;
  std::unique_ptr<gtk::XEmbedTrayIcon> embedded;
};

TrayIcon::TrayIcon() = default;

TrayIcon::~TrayIcon() { Remove(); }

TrayHost TrayIcon::Add(const Picture& icon, const std::string& tip, std::function<void(TrayEvent)> onEvent) {
  Remove();
  auto impl = std::make_unique<Impl>();
  if (gtk::StatusNotifierItem::WatcherPresent()) {
    impl->item = std::make_unique<gtk::StatusNotifierItem>();
    if (impl->item->Start(icon, tip, onEvent)) {
      m_impl = std::move(impl);
      return m_host = TrayHost::StatusNotifier;
    }
    impl->item.reset();
  }
  if (gtk::XEmbedTrayIcon::TrayPresent()) {
    impl->embedded = std::make_unique<gtk::XEmbedTrayIcon>();
    if (impl->embedded->Start(icon, tip, std::move(onEvent))) {
      m_impl = std::move(impl);
      return m_host = TrayHost::XEmbed;
    }
  }
  return TrayHost::None;
}

void TrayIcon::Remove() {
  // Taken out first: the icon's own event handler may be what removes it.
  std::unique_ptr<Impl> impl = std::move(m_impl);
  m_host = TrayHost::None;
  impl.reset();
}

}  // namespace os
