/*
 * Pins down the launcher's address and key rules by calling the rule functions directly, so no
 * window, browser or package is set up. Addresses are checked twice: whether a navigation is the
 * game's, given the configured header, and whether a finished document may reveal the browsers.
 * Keys are also checked twice, once for each dialog's filter. The tests share no state and can run
 * in any order.
 */
#include "launcher/navigation_rules.h"

#include <gtest/gtest.h>

#include "launcher/key_filters.h"

namespace {

struct HandOffCase {
  const char* url;
  const char* gameHeader;
  bool isGame;
};

class HandOff : public testing::TestWithParam<HandOffCase> {};

TEST_P(HandOff, TakesOnlyGameAddressesOutsideTheQqLogin) {
  const HandOffCase& c = GetParam();
  EXPECT_EQ(launcher::IsGameAddress(c.url, c.gameHeader), c.isGame) << c.url;
}

// Both QQ rows with a header contain "/game/play?" and still expect false, so the login exclusion
// has to win over the header match. The last row shows that it also wins over an empty header.
INSTANTIATE_TEST_SUITE_P(
    Addresses, HandOff,
    testing::Values(
        HandOffCase{"http://127.0.0.1:8080/login", "/game/play?", false},
        HandOffCase{"http://127.0.0.1:8080/game/play?server=12&skey=1", "/game/play?", true},
        // Case-sensitive.
        HandOffCase{"http://127.0.0.1:8080/GAME/PLAY?server=12", "/game/play?", false},
        HandOffCase{"https://graph.qq.com/oauth/login_jump?next=/game/play?server=12", "/game/play?", false},
        HandOffCase{"https://xui.ptlogin2.qq.com/cgi-bin/xlogin?u=/game/play?server=1", "/game/play?", false},
        // An empty header is in every address, the first blank page included.
        HandOffCase{"about:blank", "", true},
        HandOffCase{"https://xui.ptlogin2.qq.com/cgi-bin/xlogin", "", false}));

TEST(Reveal, AnyDocumentButBlankOrScriptShowsTheBrowsers) {
  EXPECT_TRUE(launcher::RevealsBrowsers("http://127.0.0.1:8080/login"));
  EXPECT_FALSE(launcher::RevealsBrowsers("about:blank"));
  EXPECT_FALSE(launcher::RevealsBrowsers("javacript:void(0)"));
  // Only the literal as it has always been spelt is recognised.
  EXPECT_TRUE(launcher::RevealsBrowsers("javascript:void(0)"));
  // The comparison is case-sensitive, so a capitalised blank address counts as a real page.
  EXPECT_TRUE(launcher::RevealsBrowsers("ABOUT:BLANK"));
}

TEST(StandardKeyFilter, GivesEveryKeyButEnterAndEscapeToTheFocusedControl) {
  struct Case {
    os::KeyEvent key;
    os::KeyRoute route;
  };
  // The flags after the key code are Ctrl, Shift and Alt. Enter with Ctrl and Shift still passes
  // on, so modifiers don't change its route.
  const Case cases[] = {
      {{os::vk::Return}, os::KeyRoute::PassOn},
      {{os::vk::Escape}, os::KeyRoute::PassOn},
      {{os::vk::Return, true, true}, os::KeyRoute::PassOn},
      {{'A', false, true}, os::KeyRoute::ToFocusedControl},
      {{'V', true, false}, os::KeyRoute::ToFocusedControl},
      {{'2', true, false, true}, os::KeyRoute::ToFocusedControl},  // AltGr arrives as Ctrl+Alt
      {{os::vk::F1}, os::KeyRoute::ToFocusedControl},
      {{os::vk::F12}, os::KeyRoute::ToFocusedControl},
      {{os::vk::Tab}, os::KeyRoute::ToFocusedControl},
  };
  for (const Case& c : cases) EXPECT_EQ(launcher::StandardDialogRoute(c.key), c.route) << c.key.vk;
}

TEST(TranslucentKeyFilter, PassesEnterAndEscapeAndSwallowsFunctionKeysAndChords) {
  using launcher::TranslucentDialogDiscards;
  // The events carry no modifiers here; the two flags passed beside them supply Ctrl, then Shift.
  const os::KeyEvent enter{os::vk::Return};
  const os::KeyEvent escape{os::vk::Escape};
  EXPECT_FALSE(TranslucentDialogDiscards(enter, false, false));
  EXPECT_FALSE(TranslucentDialogDiscards(escape, false, false));
  EXPECT_FALSE(TranslucentDialogDiscards(enter, true, true));
  for (int vk = os::vk::F1; vk <= os::vk::F12; ++vk) EXPECT_TRUE(TranslucentDialogDiscards({vk}, false, false)) << vk;
  // One past F12 passes, which fixes the upper end of the swallowed range.
  EXPECT_FALSE(TranslucentDialogDiscards({os::vk::F12 + 1}, false, false));
  EXPECT_TRUE(TranslucentDialogDiscards({'V'}, true, false));
  EXPECT_TRUE(TranslucentDialogDiscards({'A'}, false, true));
  EXPECT_FALSE(TranslucentDialogDiscards({'A'}, false, false));
}

}  // namespace
