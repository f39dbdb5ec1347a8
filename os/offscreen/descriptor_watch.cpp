// Offscreen layer: watched descriptors are polled, without waiting, each time pending
// events are processed; a test that waits for a child keeps processing them.
#include <poll.h>

#include <map>
#include <memory>
#include <vector>

#include "../common/descriptor_watch.h"
#include "desktop.h"

namespace os {
namespace {

struct Watch {
  int fd = -1;
  detail::Readiness readiness = detail::Readiness::Readable;
  std::shared_ptr<std::function<void()>> ready;
};

struct Watches {
  unsigned nextId = 1;
  std::map<unsigned, Watch> byId;
};

Watches& TheWatches() {
  static Watches watches;
  return watches;
}

}  // namespace

unsigned detail::WatchDescriptor(int fd, Readiness readiness, std::function<void()> ready) {
  Watches& watches = TheWatches();
  const unsigned id = watches.nextId++;
  watches.byId[id] = {fd, readiness, std::make_shared<std::function<void()>>(std::move(ready))};
  return id;
}

void detail::UnwatchDescriptor(unsigned id) { TheWatches().byId.erase(id); }

void offscreen::RunReadyDescriptors() {
  std::vector<unsigned> ids;
  std::vector<pollfd> fds;
  for (const auto& [id, watch] : TheWatches().byId) {
    ids.push_back(id);
    fds.push_back({watch.fd, static_cast<short>(watch.readiness == detail::Readiness::Readable ? POLLIN : POLLOUT), 0});
  }
  if (fds.empty() || poll(fds.data(), fds.size(), 0) <= 0) return;
  for (std::size_t n = 0; n < fds.size(); ++n) {
    if (fds[n].revents == 0) continue;
    // An earlier handler may have removed this watch.
    const auto found = TheWatches().byId.find(ids[n]);
    if (found == TheWatches().byId.end()) continue;
    const std::shared_ptr<std::function<void()>> ready = found->second.ready;
    (*ready)();
  }
}

}  // namespace os
