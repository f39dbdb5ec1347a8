// GTK layer: the notification-area icon, on the bus host where one takes it, else in the
// XEmbed tray. The bus host answers later; the icon counts as shown meanwhile.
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

TrayHost TrayIcon::Add(const Picture& icon, const std::string& tip, std::function<void(TrayEvent)> onEvent,
                       std::function<void()> onLost) {
  Remove();
  m_impl = std::make_unique<Impl>();
  m_impl->item = std::make_unique<gtk::StatusNotifierItem>();
  // The XEmbed tray, should the bus host not take the icon.
  std::shared_ptr<Picture> copy = icon.Cut(0, 0, icon.Width(), icon.Height());
  auto embed = [this, copy, tip, onEvent] {
    if (!gtk::XEmbedTrayIcon::TrayPresent() || !copy) return false;
    m_impl->embedded = std::make_unique<gtk::XEmbedTrayIcon>();
    if (m_impl->embedded->Start(*copy, tip, onEvent)) return true;
    m_impl->embedded.reset();
    return false;
  };
  m_impl->item->Start(icon, tip, onEvent, [this, embed, onLost = std::move(onLost)](bool registered) {
    if (registered) return;
    m_impl->item.reset();
    if (embed()) {
      m_host = TrayHost::XEmbed;
      return;
    }
    Remove();
    if (onLost) onLost();
  });
  return m_host = TrayHost::StatusNotifier;
}

void TrayIcon::Remove() {
  // Taken out first: the icon's own event handler may be what removes it.
  std::unique_ptr<Impl> impl = std::move(m_impl);
  m_host = TrayHost::None;
  impl.reset();
}

}  // namespace os
