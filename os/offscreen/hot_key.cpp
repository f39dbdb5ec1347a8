// Offscreen layer: hot keys kept in a table; a test presses them or holds them itself.
#include <map>
#include <set>

#include "os/hot_key.h"
#include "os/offscreen.h"

namespace os {
namespace {

// Holds plain pointers to the objects. Each entry goes when its object unregisters, at the latest
// in its destructor, so none outlives its HotKey.
std::map<std::string, const HotKey*>& Registered() {
  static std::map<std::string, const HotKey*> keys;
  return keys;
}

std::set<std::string>& HeldElsewhere() {
  static std::set<std::string> keys;
  return keys;
}

}  // namespace

struct HotKey::PortalBinding {};

HotKey::HotKey() = default;
HotKey::~HotKey() { Unregister(); }

bool HotKey::Register(const std::string& accelerator, std::function<void()> handler, HotKeyUse) {
  // Giving up the old key first lets an object register the same accelerator again without
  // colliding with itself. It also means a failed call leaves it holding no key.
  Unregister();
  m_error.clear();
  if (HeldElsewhere().count(accelerator) || Registered().count(accelerator)) {
    m_error = "another program holds " + accelerator;
    return false;
  }
  m_accelerator = accelerator;
  m_handler = std::move(handler);
  Registered()[accelerator] = this;
  return true;
}

void HotKey::Unregister() {
  // An empty accelerator means nothing is held, so after a refused Register this cannot erase the
  // entry of the object that holds the key.
  if (m_accelerator.empty()) return;
  Registered().erase(m_accelerator);
  m_accelerator.clear();
  m_handler = nullptr;
}

namespace offscreen {

bool PressHotKey(const std::string& accelerator) {
  const auto it = Registered().find(accelerator);
  if (it == Registered().end()) return false;
  it->second->Fire();
  return true;
}

// Affects later Register calls only; a key already in the table stays there and can still be
// pressed.
void HoldHotKeyElsewhere(const std::string& accelerator, bool held) {
  if (held) HeldElsewhere().insert(accelerator);
  else HeldElsewhere().erase(accelerator);
}

}  // namespace offscreen
}  // namespace os
