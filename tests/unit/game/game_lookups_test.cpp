// The game window's account and server names against the project's loopback web
// platform: filled when it answers, left as they were when it refuses, answers wrongly or
// never answers, and in every case the window shows and closes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game_fixture.h"
#include "os/offscreen.h"
#include "os/application.h"
#include "os/offscreen_browser.h"
#include "game/platform_lookups.h"
#include "web_platform_process.h"

namespace {

// One server process serves the whole suite. If it fails to start, the pointer is cleared and
// SetUp's fatal assertion keeps each test body from using it.
class GameLookups : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_server = std::make_unique<CWebPlatformProcess>();
    // The signing key must equal the `sign` value GameIni writes, since the window signs its
    // requests with that one.
    if (!s_server->Start({"--test-routes", "--sign", "测试密钥-k9"})) s_server.reset();
  }
  static void TearDownTestSuite() { s_server.reset(); }
  void SetUp() override { ASSERT_TRUE(s_server) << "the loopback web platform did not start"; }

  static std::string Base() { return s_server->Base(); }
  // The `skey` value is followed by another parameter, which the key lookup depends on; see
  // TheServerKeyComesFromTheGameAddress.
  static std::string GameUrl() { return Base() + "/game/play?server=12&skey=12&uid=7"; }

  static inline std::unique_ptr<CWebPlatformProcess> s_server;
};

// Passing false for waitForNames lets the callback see the window while it is still hidden. The
// configured key s1 has become s12 by the end, taken from skey=12 in the address.
TEST_F(GameLookups, ThePlatformsNamesFillTheAccountAndTheTitleBeforeTheWindowShows) {
  GameRun run(GameItems(GameIni(Base() + "/api/platform")));
  run.Run(GameUrl(), [&](CGameDialog& d) {
    EXPECT_FALSE(d.IsVisible()) << "the window waits a moment for the names";
    GameRun::WaitForLookups(d);
    EXPECT_TRUE(d.IsVisible()) << "shown as soon as both answers are in";
    EXPECT_EQ(d.m_szUserName, "玩家七号");
    EXPECT_EQ(d.m_szServerName, "双线12服·青龙");
    EXPECT_EQ(d.m_szTitle, "神域双线12服·青龙");
    EXPECT_EQ(run.host.config.skey, "s12") << "the account request was signed with the address's key";
  }, false);
}

// Run waits for the lookups to end before the callback, so the empty fields are the final state
// and not merely an early one.
TEST_F(GameLookups, AFailedLookupLeavesItsFieldsAndTheWindowStillShows) {
  struct Case {
    const char* what;
    std::string platform;
  };
  // The canned bodies carry the account and the server name together, so one reply can serve
  // either request. The last case has a well-formed body that would fill the fields, which leaves
  // the 500 status as the reason they stay empty.
  const Case cases[] = {
      {"refused", "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/api/platform"},
      {"not JSON", CannedReplyUrl(Base(), 200, "<html>维护中</html>")},
      {"wrong shape", CannedReplyUrl(Base(), 200, R"({"errno":"3","data":{"user_name":"x"},"servername":7})")},
      {"server error", CannedReplyUrl(Base(), 500, R"({"errno":"0","data":{"user_name":"x"},"servername":"S"})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun run(GameItems(GameIni(c.platform)));
    const int result = run.Run(GameUrl(), [&](CGameDialog& d) {
        EXPECT_TRUE(d.IsVisible());
      EXPECT_EQ(d.m_szUserName, "");
      EXPECT_EQ(d.m_szServerName, "");
      EXPECT_EQ(d.m_szTitle, "神域");
      EXPECT_TRUE(d.m_bInitialized);
    });
    EXPECT_EQ(result, os::IDOK);
  }
}

// The platform's two answers in either order, and one of them failing: the account name
// always reaches the window first, and a failed answer leaves only its own field.
TEST_F(GameLookups, EachAnswerFillsItsOwnFieldInOrderWhateverTheOtherDoes) {
  struct Case {
    const char* what;
    const char* route;  // account delay and status, then the server name's
    std::vector<std::string> delivered;
    const char* title;
  };
  // In the first route, 600/200/0/200, the account answer is delayed by 600 and the server name
  // comes at once, yet the account is still expected first. A status of 500 makes that one answer
  // fail.
  const Case cases[] = {
      {"the server name arrives first", "600/200/0/200", {"account 账号甲", "server 服务器乙"}, "神域服务器乙"},
      {"the account name arrives first", "0/200/600/200", {"account 账号甲", "server 服务器乙"}, "神域服务器乙"},
      {"the account request fails", "0/500/0/200", {"account -", "server 服务器乙"}, "神域服务器乙"},
      {"the server request fails", "0/200/0/500", {"account 账号甲", "server -"}, "神域"},
      {"the account request fails after the server name", "600/500/0/200", {"account -", "server 服务器乙"},
       "神域服务器乙"},
  };
  // Each case runs twice: first on the lookups alone, to record the order of delivery, then
  // through a whole window, to check what that order leaves in its fields.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlatformFields fields;
    fields.urlplatform = Base() + "/test/names/" + c.route + "/";
    std::vector<std::string> delivered;
    // Makes a callback that logs its label and the value, with "-" standing for a failed lookup.
    // `delivered` is captured by reference and is declared before the lookups, so it outlives
    // them.
    auto record = [&delivered](const char* which) {
      return [&delivered, which](const std::optional<std::string>& value) {
        delivered.push_back(std::string(which) + " " + value.value_or("-"));
      };
    };
    {
      // The block destroys the lookups before the second half starts its own requests.
      CPlatformLookups lookups;
      lookups.Start(fields, "12", record("account"), record("server"));
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (lookups.IsPending() && std::chrono::steady_clock::now() < end) {
        os::ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    EXPECT_EQ(delivered, c.delivered);

    // What the player sees of the same answers: the title and the account's place.
    GameRun run(GameItems(GameIni(fields.urlplatform)));
    run.Run(GameUrl(), [&](CGameDialog& d) {
      // A failed account answer leaves the name empty, while the title depends on the server
      // answer alone.
      EXPECT_EQ(d.m_szUserName, c.delivered[0] == "account -" ? "" : "账号甲");
      EXPECT_EQ(d.m_szTitle, c.title);
    });
  }
}

// The listener is declared before the run, so it is destroyed after the window and the requests
// stay unanswered throughout. waitForNames is false because waiting would use up the full 30
// seconds.
TEST_F(GameLookups, APlatformThatNeverAnswersDoesNotHoldTheWindow) {
  CSilentListener silent;
  GameRun run(GameItems(GameIni("http://127.0.0.1:" + std::to_string(silent.Port()) + "/api/platform")));
  const int result = run.Run(GameUrl(), [&](CGameDialog& d) {
    os::ProcessPendingEvents();
    EXPECT_TRUE(d.AreLookupsPending());
    EXPECT_FALSE(d.IsVisible());
    // Moves the layer's clock forward by the grace time, so the test does not really wait for it.
    os::offscreen::AdvanceTime(CGameDialog::kNamesGraceMs);
    EXPECT_TRUE(d.IsVisible()) << "shown without the names after the grace time";
    EXPECT_TRUE(d.AreLookupsPending());
    EXPECT_EQ(d.m_szTitle, "神域");
    d.RestoreWindow();  // it moves and paints while the platform is waited on
    // The 800 x 600 window is centred in the 1920 x 1040 work area: (1920 - 800) / 2 = 560 and
    // (1040 - 600) / 2 = 220, which puts the right and bottom edges at 1360 and 820.
    EXPECT_EQ(d.GetRect(), (os::Rect{560, 220, 1360, 820}));
    EXPECT_NE(os::offscreen::Render(d), nullptr);
  }, false);
  EXPECT_EQ(result, os::IDOK) << "closed while the requests were still out";
}

// The key becomes "s" plus the text between `skey=` and the next `&`. Without a closing `&` the
// configured key stays, an empty value gives a bare "s", and `xskey=5` counts too because the text
// `skey=` is found inside it.
TEST_F(GameLookups, TheServerKeyComesFromTheGameAddress) {
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/api/platform";
  struct Case {
    const char* query;
    const char* configured;
    const char* key;
  };
  const Case cases[] = {
      {"?uid=7&skey=123&t=9", "s1", "s123"},
      {"?uid=7&skey=123", "s1", "s1"},
      {"?skey=&uid=7", "s1", "s"},
      {"?skey=12&uid=7", "s98765", "s12"},
      {"?xskey=5&uid=7", "s1", "s5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    GameRun run(GameItems(GameIni(refused, std::string("skey=") + c.configured + "\n")));
    // No callback is needed: the key is read from the host's configuration, which outlives the
    // modal loop.
    run.Run(Base() + "/game/play" + c.query, nullptr);
    EXPECT_EQ(run.host.config.skey, c.key);
  }
}

// The title's 122 bytes, 4 for "双线" and 128 digits make 254, so one byte is left and the two-byte
// "服" does not fit.
TEST_F(GameLookups, ALongTitleLineIsCutAtAWholeCharacter) {
  // A title of 61 Chinese characters (122 bytes, counted in GB18030) and a server number
  // of 128 digits: the title line's 255 bytes end inside the "服" after the number, which
  // is left out whole.
  std::string title;
  for (int i = 0; i < 61; ++i) title += "神";
  const std::string number = "1" + std::string(127, '2');
  GameRun run(GameItems(GameIni(Base() + "/api/platform", "title=" + title + "\n")));
  run.Run(Base() + "/game/play?server=1&skey=" + number + "&uid=7", [&](CGameDialog& d) {
    // The strings here are UTF-8, where "双线" takes 6 bytes, unlike the 4 it counts for in the
    // title's limit. This check shows that the name came from the platform in full, so the
    // shortening happened in the title line.
    EXPECT_EQ(d.m_szServerName.substr(0, 6 + number.size()), "双线" + number) << "the platform named the server";
    EXPECT_EQ(d.m_szTitle, title + "双线" + number);
  });
}

// The padding alone is 300 characters. Both the stored address and the browser's last navigation
// are compared, so a cut at either place would show.
TEST_F(GameLookups, AGameAddressLongerThanTheOldFieldIsKeptWhole) {
  const std::string url = GameUrl() + "&pad=" + std::string(300, 'x');
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/api/platform";
  GameRun run(GameItems(GameIni(refused)));
  run.Run(url, [&](CGameDialog& d) {
    EXPECT_EQ(d.m_szGameUrl, url);
    EXPECT_EQ(os::offscreen::RecordOf(*d.m_pBrowser).navigations.back(), url);
  });
}

// Handles posted work until the chat window's address request is over (bounded wait).
void WaitForChatAddress(CGameDialog& d) {
  // Unlike GameRun::WaitForLookups, this waits for the chat address alone. It returns quietly on a
  // timeout, so callers check IsAddressPending themselves when it matters.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (d.m_pChatWnd && d.m_pChatWnd->IsAddressPending() && std::chrono::steady_clock::now() < end) {
    os::ProcessPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST_F(GameLookups, TheChatWindowLoadsThePageThePlatformNamesAndNothingWithoutOne) {
  struct Case {
    const char* what;
    std::string platform;
    std::vector<std::string> navigations;
  };
  // An empty list means the chat browser navigated nowhere, not even to about:blank; that page
  // comes only as the step before a real chat address.
  const Case cases[] = {
      {"the platform's chat page", Base() + "/api/platform", {"about:blank", Base() + "/gm/chat"}},
      {"no gsurl", CannedReplyUrl(Base(), 200, R"({"errno":"0","data":{}})"), {}},
      {"an empty gsurl", CannedReplyUrl(Base(), 200, R"({"errno":"0","data":{"gsurl":""}})"), {}},
      {"refused", "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/api/platform", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun run(GameItems(GameIni(c.platform)));
    run.Run(GameUrl(), [&](CGameDialog& d) {
      ASSERT_TRUE(d.m_pChatWnd);
      // The game page is completed first because the chat page is held back until then; otherwise
      // an empty record could just mean it was still waiting.
      os::offscreen::CompleteDocument(os::offscreen::MakeDocument(*d.m_pBrowser, 1, true, GameUrl()));
      WaitForChatAddress(d);
      ASSERT_FALSE(d.m_pChatWnd->IsAddressPending());
      CGmChatWnd& chat = *d.m_pChatWnd;
      EXPECT_EQ(os::offscreen::RecordOf(*chat.m_pBrowser).navigations, c.navigations);
      const bool loaded = !c.navigations.empty();
      // The script callback is attached and the browser silenced only when a chat page is loaded;
      // without one, both stay unset.
      EXPECT_EQ(chat.m_pBrowser->m_controller.m_external, loaded ? chat.m_pCallback.get() : nullptr);
      EXPECT_EQ(chat.m_pBrowser->IsSilent(), loaded);
    });
  }
}

// The chat page shares the game page's web process: it loads once the game page has, or
// after the longest wait when the game page never completes.
TEST_F(GameLookups, TheChatPageWaitsForTheGamePage) {
  const std::vector<std::string> chatPage = {"about:blank", Base() + "/gm/chat"};
  enum class Then { GamePage, NoGamePage };
  struct Case {
    const char* what;
    Then then;
  };
  const Case cases[] = {{"the game page completes", Then::GamePage}, {"it never does", Then::NoGamePage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun run(GameItems(GameIni(Base() + "/api/platform")));
    run.Run(GameUrl(), [&](CGameDialog& d) {
      ASSERT_TRUE(d.m_pChatWnd);
      WaitForChatAddress(d);
      // Reads the record anew and returns a copy on each call, so later checks see navigations
      // made since the last one.
      const auto chatNavigations = [&] { return os::offscreen::RecordOf(*d.m_pChatWnd->m_pBrowser).navigations; };
      // Neither the blank page hosting starts with nor a frame of the game counts.
      os::offscreen::CompleteDocument(os::offscreen::MakeDocument(*d.m_pBrowser, 1, true, "about:blank"));
      os::offscreen::CompleteDocument(os::offscreen::MakeDocument(*d.m_pBrowser, 2, false, GameUrl()));
      // Stops one millisecond short of the limit, so the single step in the other branch lands
      // exactly on it.
      os::offscreen::AdvanceTime(CGmChatWnd::kChatPageWaitMs - 1);
      EXPECT_TRUE(chatNavigations().empty()) << "held back while the game page loads";
      if (c.then == Then::GamePage) {
        os::offscreen::CompleteDocument(os::offscreen::MakeDocument(*d.m_pBrowser, 1, true, GameUrl()));
      } else {
        os::offscreen::AdvanceTime(1);
      }
      EXPECT_EQ(chatNavigations(), chatPage);
      // Both triggers, a completed game page and the full wait, fire again here, and neither may
      // load the chat page a second time.
      os::offscreen::CompleteDocument(os::offscreen::MakeDocument(*d.m_pBrowser, 1, true, GameUrl()));
      os::offscreen::AdvanceTime(CGmChatWnd::kChatPageWaitMs);
      EXPECT_EQ(chatNavigations(), chatPage) << "loaded once";
    });
  }
}

// The window must end normally with the address request still out. The chat browser has nothing to
// load until the address arrives, so its record stays empty.
TEST_F(GameLookups, TheGameWindowClosesWhileTheChatAddressIsAwaited) {
  CSilentListener silent;
  GameRun run(GameItems(GameIni("http://127.0.0.1:" + std::to_string(silent.Port()) + "/api/platform")));
  const int result = run.Run(GameUrl(), [&](CGameDialog& d) {
    os::ProcessPendingEvents();
    ASSERT_TRUE(d.m_pChatWnd);
    EXPECT_TRUE(d.m_pChatWnd->IsAddressPending());
    EXPECT_TRUE(os::offscreen::RecordOf(*d.m_pChatWnd->m_pBrowser).navigations.empty());
  }, false);
  EXPECT_EQ(result, os::IDOK);
}

}  // namespace
