// The script bridge's rules shared with the web process extension: which frame address
// earns window.external by carrying the marker, and the rate past which calls drop.
#include "../../../os/common/bridge_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using os::bridge::AddressCarriesMarker;
using os::bridge::CallRateLimiter;

struct MarkerCase {
  const char* address;
  const char* marker;
  bool carries;
};

TEST(BridgeRulesTest, MarkerMustBeginBeforeTheQueryAndFragment) {
  const std::vector<MarkerCase> cases = {
      {"http://127.0.0.1:8081/game/frame.html?uid=7", "/game/", true},
      {"http://127.0.0.1:8081/game/", "/game/", true},
      {"http://ads.example/frame.html?x=/game/", "/game/", false},
      {"http://ads.example/frame.html#/game/", "/game/", false},
      {"http://ads.example/frame.html?a=1#/game/", "/game/", false},
      {"http://ads.example/frame.html", "/game/", false},
      // A marker that holds a query of its own matches where it begins.
      {"http://127.0.0.1/play.php?server=12", "play.php?server=", true},
      {"http://ads.example/x.php?play.php?server=12", "play.php?server=", false},
      // An empty marker is in every address.
      {"http://ads.example/?q", "", true},
  };
  for (const MarkerCase& c : cases) {
    EXPECT_EQ(AddressCarriesMarker(c.address, c.marker), c.carries) << c.address << " / " << c.marker;
  }
}

TEST(BridgeRulesTest, CallsPastTheBurstAndRateAreDropped) {
  CallRateLimiter limiter;
  int passed = 0;
  for (int i = 0; i < 1000; ++i) passed += limiter.Allow(10.0) ? 1 : 0;
  EXPECT_EQ(passed, static_cast<int>(CallRateLimiter::kBurst));

  // One second later, one second's worth passes again.
  passed = 0;
  for (int i = 0; i < 1000; ++i) passed += limiter.Allow(11.0) ? 1 : 0;
  EXPECT_EQ(passed, static_cast<int>(CallRateLimiter::kPerSecond));

  // A page that calls at a steady modest rate is never dropped.
  CallRateLimiter steady;
  for (int i = 0; i < 5000; ++i) EXPECT_TRUE(steady.Allow(i * 0.02)) << i;

  // A long pause refills to the burst, not beyond.
  passed = 0;
  for (int i = 0; i < 1000; ++i) passed += limiter.Allow(1000.0) ? 1 : 0;
  EXPECT_EQ(passed, static_cast<int>(CallRateLimiter::kBurst));
}

}  // namespace
