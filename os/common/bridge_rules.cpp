/*
 * Tests a page address for a marker and limits how often calls may pass, with a token bucket
 * refilled from the time since the last call.
 */
#include "bridge_rules.h"

#include <algorithm>

namespace os::bridge {

bool AddressCarriesMarker(const std::string& address, const std::string& marker) {
  if (marker.empty()) return true;
  const std::size_t at = address.find(marker);
  // With neither "?" nor "#", find_first_of gives npos, the largest value, so a marker found at
  // any position passes.
  return at != std::string::npos && at < address.find_first_of("?#");
}

bool CallRateLimiter::Allow(double nowSeconds) {
  if (!m_started) {
    m_started = true;
    m_last = nowSeconds;
  }
  // A clock that steps back adds nothing; half a second adds 50 tokens, capped at kBurst.
  m_tokens = std::min(kBurst, m_tokens + std::max(0.0, nowSeconds - m_last) * kPerSecond);
  m_last = nowSeconds;
  if (m_tokens < 1) return false;
  m_tokens -= 1;
  return true;
}

}  // namespace os::bridge
