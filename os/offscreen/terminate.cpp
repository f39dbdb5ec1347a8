// Offscreen layer: terminate requests, delivered by the test. Message boxes still in
// their hook are answered Cancel first, as on the real layer.
#include "desktop.h"
#include "os/application.h"
#include "os/offscreen.h"

namespace os {
namespace {
std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void OnTerminateRequest(std::function<void()> handler) { Handler() = std::move(handler); }

void offscreen::RequestTerminate() {
  CancelOpenMessageBoxes();
  if (Handler()) Handler()();
}

}  // namespace os
