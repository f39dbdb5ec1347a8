// Rules of the script bridge that both sides share: the client and the web process
// extension (which compiles this file into itself). Plain C++, no toolkit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace os::bridge {

// Whether a frame at `address` gets window.external by its address alone: `marker`
// (the configured maxheader; empty is in every address) must begin before the
// address's query and fragment, so that a frame cannot earn it by putting the marker
// into its own query string. A marker that itself holds "?" still matches where it
// begins in the path.
bool AddressCarriesMarker(const std::string& address, const std::string& marker);

// Longest string argument a window.external call may carry; a call with a longer one
// is refused before it leaves the web process. The longest text any command takes is
// under 256 bytes.
inline constexpr std::size_t kMaxArgumentBytes = 64u * 1024u;

// Calls a page may make: a burst of kBurst, then kPerSecond a second. Past that, calls
// are dropped; no page needs more, and a flood would keep the client's GUI busy.
class CallRateLimiter {
 public:
  static constexpr double kPerSecond = 100;
  static constexpr double kBurst = 200;

  // Whether a call made at `nowSeconds` (a monotonic clock) may pass.
  bool Allow(double nowSeconds);

 private:
  double m_tokens = kBurst;
  double m_last = 0;
  bool m_started = false;
};

}  // namespace os::bridge
