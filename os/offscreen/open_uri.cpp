// Offscreen layer: opened web addresses are recorded for tests instead of launched.
#include "desktop.h"
#include "os/open_uri.h"

namespace os {

namespace offscreen {
const std::vector<std::string>& OpenedUris() { return TheDesktop().openedUris; }
void ClearOpenedUris() { TheDesktop().openedUris.clear(); }
}  // namespace offscreen

bool OpenUri(const std::string& uri) {
  const std::string address = WebAddressOf(uri);
  if (address.empty()) return false;
  offscreen::TheDesktop().openedUris.push_back(address);
  return true;
}

}  // namespace os
