// The window sequence: which window the player sees first, what the launcher hands over,
// and how a terminate request ends a running window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/launcher_app.h"
#include "game/game_dialog.h"
#include "os/application.h"
#include "os/browser.h"
#include "os/offscreen.h"
#include "os/offscreen_browser.h"
#include "package_builder.h"

namespace {

// Carries the markers that Ini configures: it contains the gameheader /game/play? and the
// maxheader /game/, and its server= is followed by the 12 that the title 神域 [双线12服] shows. Change
// this address and those settings together.
constexpr const char* kGameUrl = "http://127.0.0.1/game/play?server=12&skey=12&uid=7";

// Only firstUrl varies between tests. The url of [link1] is the page the launcher is expected to
// open when the command line names none.
std::string Ini(const std::string& firstUrl) {
  return "[global]\ntitle=神域\nfirstUrl=" + firstUrl +
         "\ngameheader=/game/play?\nserverindexheader=server=\nmaxheader=/game/\nlinkCount=1\n"
         "[link1]\nurl=http://127.0.0.1/login\ntype=4\nx=10\ny=10\nwidth=20\nheight=10\n";
}

// The launcher's first browser, found while the launcher runs.
os::BrowserControl* LauncherBrowser() {
  // A child with id 150 is how these tests recognise the launcher. Run takes a null result to mean
  // that no launcher was shown, so the tests dereference the result only inside a hook that runs
  // while the launcher is up.
  for (os::Window* top : os::offscreen::TopLevelWindows())
    if (auto* browser = dynamic_cast<os::BrowserControl*>(top->GetChild(150))) return browser;
  return nullptr;
}

class WindowSequence : public testing::Test {
 protected:
  // The offscreen state belongs to the whole process, not to the fixture. Tests that call Run in a
  // loop therefore reset it again for each case.
  void SetUp() override { os::offscreen::Reset(); }

  // Runs start-up on a package with this firstUrl and arguments; `whileRunning` drives
  // the first modal window.
  void Run(const std::string& firstUrl, std::vector<std::string> args, std::function<void()> whileRunning) {
    auto items = ValidPackageItems();
    // Relies on ValidPackageItems putting the settings entry first; the other items stay as they
    // are.
    items[0].data = Ini(firstUrl);
    items.insert(items.end(), m_extraItems.begin(), m_extraItems.end());
    WriteZip(m_dir.Path() / "config.zip", items);
    bool ran = false;
    // InitInstance blocks in the window's modal loop, so anything a test wants to see of a live
    // window has to be read or done in this hook.
    os::offscreen::OnNestedLoop([&] {
      ran = true;
      // Recorded before whileRunning gets its turn, because that callback may close the launcher.
      m_launcherShown = LauncherBrowser() != nullptr;
      if (m_launcherShown) m_navigations = os::offscreen::RecordOf(*LauncherBrowser()).navigations;
      if (whileRunning) whileRunning();
    });
    // The program name takes argv[0], so the first argument a test passes arrives as argv[1].
    args.insert(args.begin(), "gameclient");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must be complete before this loop and
    // stay unchanged until InitInstance returns.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Reports success without touching the network, so start-up does not depend on the machine the
    // test runs on.
    m_app.SetNetworkStarter([] { return true; });
    // False is expected on every path, whether or not a launcher was shown: the windows have
    // already run inside the call.
    EXPECT_FALSE(m_app.InitInstance(static_cast<int>(args.size()), argv.data()));
    m_app.ExitInstance();
    // Without a modal loop the hook never set the flag, and a value from an earlier Run would
    // remain.
    if (!ran) m_launcherShown = false;
  }

  CTempDirectory m_dir;
  std::vector<PackageItem> m_extraItems;  // added to the package Run writes
  LauncherApp m_app;
  bool m_launcherShown = false;
  // Written only when a launcher was found, so tests assert m_launcherShown before they read it.
  std::vector<std::string> m_navigations;
};

TEST_F(WindowSequence, FirstUrlOfThreeCharactersSkipsTheLauncher) {
  struct Case {
    std::string firstUrl;
    bool launcher;
  };
  // Length alone decides: "abc" is no web address, yet it skips the launcher, while the two
  // characters of "ab" do not.
  for (const Case& c : std::vector<Case>{{"", true}, {"ab", true}, {"abc", false}}) {
    SCOPED_TRACE("firstUrl \"" + c.firstUrl + "\"");
    os::offscreen::Reset();
    m_launcherShown = false;
    // The same argument goes to every case, which also shows that a start address does not bring
    // the launcher back for "abc".
    Run(c.firstUrl, {"http://127.0.0.1/elsewhere"}, nullptr);
    EXPECT_EQ(m_launcherShown, c.launcher);
    EXPECT_TRUE(m_app.GetGameUrl().empty()) << "closing the launcher leaves no game address";
  }
}

TEST_F(WindowSequence, TheFirstArgumentIsTheLaunchersStartAddress) {
  Run("", {"http://127.0.0.1/login?from=shortcut"}, nullptr);
  ASSERT_TRUE(m_launcherShown);
  // Comparing the whole list also proves that the [link1] page was not opened first.
  EXPECT_EQ(m_navigations, (std::vector<std::string>{"http://127.0.0.1/login?from=shortcut"}));
}

TEST_F(WindowSequence, WithoutArgumentsTheLauncherOpensItsConfiguredPage) {
  Run("", {}, nullptr);
  ASSERT_TRUE(m_launcherShown);
  EXPECT_EQ(m_navigations, (std::vector<std::string>{"http://127.0.0.1/login"}));
}

TEST_F(WindowSequence, TheLauncherHandsOverTheGameAddressAndServerTitle) {
  bool cancelled = false;
  Run("", {}, [&] { cancelled = os::offscreen::FireBeforeNavigate2(*LauncherBrowser(), kGameUrl); });
  EXPECT_TRUE(cancelled) << "the launcher's browser never goes to the game page";
  EXPECT_EQ(m_app.GetGameUrl(), kGameUrl);
  // The configured title 神域 gains a suffix built around the 12 of the handed-over address.
  EXPECT_EQ(m_app.GetConfig().title, "神域 [双线12服]");
}

TEST_F(WindowSequence, TheFirstWindowsBrowserIsPreparedBeforeTheWindowAndTakesIt) {
  struct Case {
    std::string firstUrl;
    bool bridge;
    bool webglNotice;  // on a machine without a GPU only the game's page has one
  };
  for (const Case& c : std::vector<Case>{{"", false, false}, {kGameUrl, true, true}}) {
    SCOPED_TRACE("firstUrl \"" + c.firstUrl + "\"");
    os::offscreen::Reset();
    os::offscreen::ClearPreparedBrowsers();
    // Facts without a render node withhold WebGL, which is why the game's page is expected to have
    // a notice. They must be set before Run makes the rendering choice.
    m_app.SetRenderingFacts(os::RenderingFacts{});
    std::vector<os::BrowserOptions> preparedWhileRunning;
    os::BrowserOptions browserOptions;
    Run(c.firstUrl, {}, [&] {
      preparedWhileRunning = os::offscreen::PreparedBrowsers();
      // The first window is the launcher with browser 150 in one case and the game with browser
      // 170 in the other, so both ids are tried.
      for (os::Window* top : os::offscreen::TopLevelWindows())
        for (int id : {150, 170})
          if (auto* browser = dynamic_cast<os::BrowserControl*>(top->GetChild(id))) browserOptions = browser->Options();
    });
    ASSERT_EQ(preparedWhileRunning.size(), 1u) << "prepared once, before the first window runs";
    EXPECT_EQ(preparedWhileRunning[0].scriptBridge, c.bridge);
    EXPECT_EQ(preparedWhileRunning[0].bridgeAddressPart, c.bridge ? "/game/" : "");
    EXPECT_EQ(browserOptions.scriptBridge, c.bridge) << "the window's browser is the kind prepared";
    EXPECT_EQ(browserOptions.bridgeAddressPart, preparedWhileRunning[0].bridgeAddressPart);
    EXPECT_EQ(preparedWhileRunning[0].webglNotice.empty(), !c.webglNotice);
    EXPECT_EQ(browserOptions.webglNotice, preparedWhileRunning[0].webglNotice);
    // The client's page rules are part of what is prepared.
    EXPECT_TRUE(preparedWhileRunning[0].autoplay && preparedWhileRunning[0].refuseMediaDevices);
    EXPECT_EQ(browserOptions.autoplay, preparedWhileRunning[0].autoplay);
    EXPECT_EQ(browserOptions.refuseMediaDevices, preparedWhileRunning[0].refuseMediaDevices);
  }
}

TEST_F(WindowSequence, TheMainPictureIsNotKeptOnceItsWindowIsGoneOrNeverComes) {
  for (const std::string firstUrl : {"", kGameUrl}) {
    SCOPED_TRACE("firstUrl \"" + firstUrl + "\"");
    os::offscreen::Reset();
    // Starts as true so that the test fails if the hook never runs.
    bool held = true;
    Run(firstUrl, {}, [&] { held = m_app.HoldsMainPicture(); });
    EXPECT_FALSE(held) << "the launcher owns it, or, when the game opens at once, nobody";
  }
}

TEST_F(WindowSequence, ATerminateRequestClosesTheRunningLauncher) {
  bool stillRunning = true;
  Run("", {}, [&] {
    os::offscreen::RequestTerminate();
    // Cleared, then combined over all top-level windows: one window still in its modal loop is
    // enough to make it true again. The check happens inside the hook, so the request must take
    // effect at once.
    stillRunning = false;
    for (os::Window* top : os::offscreen::TopLevelWindows()) stillRunning |= top->IsModalRunning();
  });
  EXPECT_FALSE(stillRunning);
  EXPECT_TRUE(m_app.GetGameUrl().empty());
}

TEST_F(WindowSequence, ATerminateRequestAnswersTheOpenCloseQuestionCancelAndEndsTheRun) {
  // The game after the launcher: there, OK to the close question would start a new
  // instance.
  m_extraItems = {{"config/logo.png", MakePng(16, 16, os::Rgb(20, 20, 200))}};
  bool gameRan = false;
  bool stillRunning = true;
  Run("", {}, [&] {
    // The game window's loop runs next (a hook runs once).
    os::offscreen::OnNestedLoop([&] {
      CGameDialog* game = m_app.GetGameDialog();
      ASSERT_TRUE(game);
      gameRan = true;
      os::offscreen::SetMessageBoxAnswer(os::IDOK);  // what the player would have answered
      // The request arrives while the question is on screen. Had the prepared OK been used
      // instead, StartedInstances below would not be zero.
      os::offscreen::OnMessageBox([](const os::offscreen::ShownMessageBox&) { os::offscreen::RequestTerminate(); });
      game->OnClose();
      stillRunning = game->IsModalRunning();
    });
    // Comes last because the hook for the game's loop must be in place before the launcher hands
    // over.
    os::offscreen::FireBeforeNavigate2(*LauncherBrowser(), kGameUrl);
  });
  // A failed assertion inside the hook leaves only the lambda. This one stops the test itself if
  // the game window was missing or never ran.
  ASSERT_TRUE(gameRan);
  EXPECT_EQ(os::offscreen::MessageBoxes().size(), 1u);
  EXPECT_EQ(os::offscreen::StartedInstances(), 0) << "the question was answered Cancel, not OK";
  EXPECT_FALSE(stillRunning) << "and the game window closes";
}

}  // namespace
