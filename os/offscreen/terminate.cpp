// Offscreen layer: terminate requests, delivered by the test.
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
  if (Handler()) Handler()();
}

}  // namespace os
