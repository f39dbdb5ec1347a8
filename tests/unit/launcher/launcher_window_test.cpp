// The launcher's windows on the offscreen layer: what they build from the package, the
// reveal, the hand-off, minimise, the close question and the key filters.
#include <gtest/gtest.h>

#include "launcher_fixture.h"
#include "os/offscreen.h"
#include "os/offscreen_browser.h"

namespace {

using namespace os::offscreen;

const char* kLogin = "http://127.0.0.1:9/login";
constexpr int kF5 = os::vk::F1 + 4;

TEST(LauncherWindow, BuildsItsButtonsAndItsUndrawnBrowserFromThePackage) {
  LauncherRun run(LauncherItems(LauncherIni()));
  run.Run("", [&] {
    CLauncherStandardDlg& front = run.Front();
    EXPECT_EQ(front.GetText(), "神域");
    EXPECT_EQ(run.dialog->GetText(), "神域");
    ASSERT_EQ(front.GetLinkButtons().size(), 3u);
    // Each button takes its type's id and its normal picture's size.
    const os::Rect expected[] = {{10, 200, 70, 220}, {330, 5, 354, 25}, {360, 5, 386, 25}};
    for (int i = 0; i < 3; ++i) {
      const CxSkinButton& button = *front.GetLinkButtons()[static_cast<std::size_t>(i)];
      EXPECT_EQ(button.GetControlId(), 201 + i);
      EXPECT_EQ(button.GetType(), 1 + i);
      EXPECT_EQ(button.GetRect(), expected[i]);
      EXPECT_TRUE(button.IsVisible());
    }
    EXPECT_EQ(front.GetLinkButtons()[0]->GetLink(), "http://127.0.0.1:9/news?a=1&b=2");
    ASSERT_EQ(front.GetBrowsers().size(), 1u);
    CWebBrowserEx& browser = run.Browser();
    EXPECT_EQ(browser.GetControlId(), 150);
    EXPECT_EQ(browser.GetRect(), (os::Rect{20, 40, 320, 190}));
    EXPECT_EQ(browser.GetPageSize(), (os::Size{0, 0}));
    EXPECT_FALSE(browser.IsRedrawOn());
    EXPECT_TRUE(browser.IsSilent());
    EXPECT_EQ(RecordOf(browser).navigations, (std::vector<std::string>{kLogin})) << "the page at once, no about:blank";
    // Undrawn, the browser lets the pointer through to the picture behind it.
    const os::Rect at = front.GetScreenRect();
    EXPECT_EQ(os::Window::FromScreenPoint({at.left + 100, at.top + 100}), run.dialog.get());
  });
}

TEST(LauncherWindow, OpensTheStartUrlInsteadOfTheConfiguredPageAndKeepsItWhole) {
  // Longer than the 254 characters a fixed-width copy would keep.
  const std::string start = "http://127.0.0.1:9/other?pad=" + std::string(280, 'x');
  LauncherRun run(LauncherItems(LauncherIni()));
  run.Run(start, [&] {
    EXPECT_EQ(RecordOf(run.Browser()).navigations, (std::vector<std::string>{start}));
  });
}

// Every address contains an empty game header: the login browser's first navigation is
// about:blank, which hands off at once, so the game window opens on about:blank.
TEST(LauncherWindow, AnEmptyGameHeaderHandsOffAboutBlank) {
  LauncherRun run(LauncherItems(LauncherIni("gameheader=\n")));
  run.Run("", [&] {
    const auto navigations = RecordOf(run.Browser()).navigations;
    ASSERT_EQ(navigations, (std::vector<std::string>{"about:blank"}));
    EXPECT_TRUE(FireBeforeNavigate2(run.Browser(), navigations[0]));
  });
  EXPECT_EQ(run.host.gameUrls, (std::vector<std::string>{"about:blank"}));
}

TEST(LauncherWindow, AFrontWindowWithoutItsBackWindowMakesNothing) {
  LauncherRun run(LauncherItems(LauncherIni()));
  CLauncherStandardDlg alone(run.host);
  ASSERT_TRUE(alone.Create(nullptr, os::Rect::FromXYWH(0, 0, 400, 260)));
  EXPECT_TRUE(alone.GetChildren().empty());
  EXPECT_EQ(alone.GetText(), "");
}

TEST(LauncherWindow, AMissingButtonPictureStopsThatLinkAndAllLaterOnes) {
  auto items = LauncherItems(LauncherIni());
  std::erase_if(items, [](const PackageItem& item) { return item.name == "config/3_d.png"; });
  LauncherRun run(items);
  run.Run("", [&] {
    CLauncherStandardDlg& front = run.Front();
    ASSERT_EQ(front.GetLinkButtons().size(), 1u);
    EXPECT_EQ(front.GetChild(202), nullptr);
    EXPECT_EQ(front.GetChild(203), nullptr);
    ASSERT_FALSE(MessageBoxes().empty());
    EXPECT_EQ(MessageBoxes().back().text, "读取图片失败");
    EXPECT_TRUE(run.dialog->IsModalRunning());  // the launcher stays with what was made
  });
}

TEST(LauncherWindow, RevealsEveryBrowserWithTheLastOnesSizeWhenARealPageCompletes) {
  const std::string second = "[link5]\ntype=4\nurl=http://127.0.0.1:9/ad\nx=20\ny=200\nwidth=120\nheight=30\n";
  LauncherRun run(LauncherItems(LauncherIni("", 5, second)));
  run.Run("", [&] {
    ASSERT_EQ(run.Front().GetBrowsers().size(), 2u);
    EXPECT_EQ(run.Browser(1).GetControlId(), 151);
    // The second browser's pages are not watched.
    CompleteDocument(MakeDocument(run.Browser(1), 2, true, "http://127.0.0.1:9/ad"));
    for (const char* hidden : {"about:blank", "javacript:void(0)"}) {
      CompleteDocument(MakeDocument(run.Browser(), 1, true, hidden));
      EXPECT_EQ(run.Browser().GetPageSize(), (os::Size{0, 0})) << hidden;
      EXPECT_FALSE(run.Browser().IsRedrawOn()) << hidden;
    }
    CompleteDocument(MakeDocument(run.Browser(), 1, true, kLogin));
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(run.Browser(i).GetPageSize(), (os::Size{120, 30})) << i;
      EXPECT_TRUE(run.Browser(i).IsRedrawOn()) << i;
    }
  });
}

// A login page built of frames: its frames complete before it, each one on its own.
TEST(LauncherWindow, AFrameThatCompletesRevealsTheBrowsersBeforeItsPage) {
  LauncherRun run(LauncherItems(LauncherIni("")));
  run.Run("", [&] {
    CompleteDocument(MakeDocument(run.Browser(), 7, false, "about:blank"));
    EXPECT_FALSE(run.Browser().IsRedrawOn()) << "a blank frame shows nothing";
    CompleteDocument(MakeDocument(run.Browser(), 8, false, "http://127.0.0.1:9/login_frame.html"));
    EXPECT_NE(run.Browser().GetPageSize(), (os::Size{0, 0}));
    EXPECT_TRUE(run.Browser().IsRedrawOn());
  });
}

TEST(LauncherWindow, ABlackLoginPageShowsThePictureAndPassesPressesToIt) {
  LauncherRun run(LauncherItems(LauncherIni()));
  run.Run("", [&] {
    CompleteDocument(MakeDocument(run.Browser(), 1, true, kLogin));  // revealed
    const os::Rect at = run.Front().GetScreenRect();
    const os::Point inPage{at.left + 100, at.top + 100};
    SetPageColour(run.Browser(), os::Rgb(0, 0, 0));
    EXPECT_EQ(Render(run.Front())->PixelAt(100, 100), 0u);
    EXPECT_EQ(os::Window::FromScreenPoint(inPage), run.dialog.get());
    // Where the page draws something else, the page takes the press.
    SetPageColour(run.Browser(), os::Rgb(0, 0, 1));
    EXPECT_EQ(Render(run.Front())->StraightPixelAt(100, 100), 0xFF000001u);
    EXPECT_EQ(os::Window::FromScreenPoint(inPage), &run.Browser());
    // Back to black: a press there drags the pair.
    SetPageColour(run.Browser(), os::Rgb(0, 0, 0));
    const os::Rect start = run.dialog->GetScreenRect();
    MoveMouse(inPage);
    PressLeft();
    MoveMouse({inPage.x + 30, inPage.y + 20});
    ReleaseLeft();
    EXPECT_EQ(run.dialog->GetScreenRect().TopLeft(), (os::Point{start.left + 30, start.top + 20}));
    EXPECT_EQ(run.Front().GetScreenRect(), run.dialog->GetScreenRect());
  });
}

struct HandOffCase {
  const char* what;
  const char* extraGlobal;  // overrides of the package's gameheader / serverindexheader
  const char* url;
  bool taken;
  const char* title;
};

class LauncherHandOff : public testing::TestWithParam<HandOffCase> {};

TEST_P(LauncherHandOff, TakesTheGameNavigationAndClosesThePair) {
  const HandOffCase& c = GetParam();
  LauncherRun run(LauncherItems(LauncherIni(c.extraGlobal)));
  bool cancelled = false;
  bool running = false;
  run.Run("", [&] {
    cancelled = FireBeforeNavigate2(run.Browser(), c.url);
    running = run.dialog->IsModalRunning() && run.Front().IsVisible();
  });
  EXPECT_EQ(cancelled, c.taken) << c.what;
  EXPECT_EQ(running, !c.taken) << c.what;
  EXPECT_EQ(run.host.gameUrls, c.taken ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.what;
  EXPECT_EQ(run.host.config.title, c.title) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, LauncherHandOff,
    testing::Values(
        HandOffCase{"login page", "", "http://127.0.0.1:9/login?account=a", false, "神域"},
        HandOffCase{"game", "", "http://127.0.0.1:9/game/play?server=12&skey=12", true, "神域 [双线12服]"},
        HandOffCase{"no-delete game", "", "http://127.0.0.1:9/game/play?server=80105&skey=1", true,
                    "神域 [不删档105服]"},
        HandOffCase{"QQ login", "", "https://xui.ptlogin2.qq.com/cgi-bin/xlogin?s=/game/play?server=1&", false, "神域"},
        HandOffCase{"QQ jump", "", "https://graph.qq.com/oauth/login_jump?/game/play?server=1&", false, "神域"},
        // Later keys replace the package's: an empty header takes the first navigation.
        HandOffCase{"empty header", "gameheader=\n", "about:blank", true, "神域"},
        HandOffCase{"no server header", "serverindexheader=\n", "http://127.0.0.1:9/game/play?server=12&k", true,
                    "神域"}),
    [](const testing::TestParamInfo<HandOffCase>& param) {
      std::string name = param.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(LauncherWindow, HandsOffOnlyOnce) {
  LauncherRun run(LauncherItems(LauncherIni()));
  run.Run("", [&] {
    EXPECT_TRUE(FireBeforeNavigate2(run.Browser(), "http://127.0.0.1:9/game/play?server=12&k"));
    // Whatever comes before the pair has gone is stopped and changes nothing.
    EXPECT_TRUE(FireBeforeNavigate2(run.Browser(), "http://127.0.0.1:9/game/play?server=13&k"));
    EXPECT_TRUE(FireBeforeNavigate2(run.Browser(), kLogin));
  });
  EXPECT_EQ(run.host.gameUrls, std::vector<std::string>{"http://127.0.0.1:9/game/play?server=12&k"});
  EXPECT_EQ(run.host.config.title, "神域 [双线12服]");
}

TEST(LauncherWindow, CloseAsksAndClosesOnlyOnOk) {
  LauncherRun run(LauncherItems(LauncherIni()));
  std::vector<bool> runningAfter;
  run.Run("", [&] {
    SetMessageBoxAnswer(os::IDCANCEL);
    run.Front().OnCommand(203);
    runningAfter.push_back(run.dialog->IsModalRunning() && run.Front().IsVisible());
    ASSERT_EQ(MessageBoxes().size(), 1u);
    const ShownMessageBox& box = MessageBoxes()[0];
    EXPECT_EQ(box.owner, &run.Front());
    EXPECT_EQ(box.text, "确定要退出吗？");
    EXPECT_EQ(box.caption, "lc_launcher_tests");
    EXPECT_EQ(box.style, 0x3101u);
    SetMessageBoxAnswer(os::IDOK);
    run.Front().OnCommand(203);
    runningAfter.push_back(run.dialog->IsModalRunning() && run.Front().IsVisible());
  });
  EXPECT_EQ(runningAfter, (std::vector<bool>{true, false}));
  EXPECT_TRUE(run.host.gameUrls.empty());
}

TEST(LauncherWindow, MinimiseMinimisesBothWindows) {
  LauncherRun run(LauncherItems(LauncherIni()));
  run.Run("", [&] {
    run.Front().OnCommand(202);
    EXPECT_TRUE(run.Front().IsMinimised());
    EXPECT_TRUE(run.dialog->IsMinimised());
    EXPECT_TRUE(run.dialog->IsModalRunning());
    // Brought back (from the task bar, where only the back window is listed), the pair
    // comes back whole.
    run.dialog->Restore();
    EXPECT_FALSE(run.dialog->IsMinimised());
    EXPECT_FALSE(run.Front().IsMinimised());
  });
}

TEST(LauncherWindow, KeysAimedAtThePageReachItWhole) {
  LauncherRun run(LauncherItems(LauncherIni()));
  run.Run("", [&] {
    CWebBrowserEx& page = run.Browser();
    // The front window's dialog handling gives the page every key but Enter and Escape,
    // capitals, Ctrl chords and function keys included; the back window's filter never
    // sees them, even with Ctrl held on the keyboard.
    SetKeyDown(os::vk::Control, true);
    for (const os::KeyEvent key : {os::KeyEvent{'A', false, true}, os::KeyEvent{'V', true, false},
                                   os::KeyEvent{'A', true, false}, os::KeyEvent{kF5}, os::KeyEvent{'2', true, true, true},
                                   os::KeyEvent{'X'}})
      EXPECT_EQ(page.WalkPreTranslate(key), os::KeyRoute::ToFocusedControl) << key.vk;
    SetKeyDown(os::vk::Control, false);
    // Enter and Escape pass both filters untaken: they reach the page and close nothing.
    EXPECT_EQ(page.WalkPreTranslate({os::vk::Return}), os::KeyRoute::PassOn);
    EXPECT_EQ(page.WalkPreTranslate({os::vk::Escape}), os::KeyRoute::PassOn);
    page.SetFocus();
    PressKey({os::vk::Return});
    PressKey({os::vk::Escape});
    EXPECT_TRUE(run.dialog->IsModalRunning());
    EXPECT_TRUE(run.Front().IsVisible());
  });
}

TEST(LauncherWindow, KeysAimedAtTheBackWindowAreFiltered) {
  LauncherRun run(LauncherItems(LauncherIni()));
  run.Run("", [&] {
    CTranslucentDialog& back = *run.dialog;
    for (const os::KeyEvent key : {os::KeyEvent{os::vk::F1}, os::KeyEvent{kF5}, os::KeyEvent{os::vk::F12},
                                   os::KeyEvent{'A', false, true}, os::KeyEvent{'V', true, false}})
      EXPECT_EQ(back.WalkPreTranslate(key), os::KeyRoute::Taken) << key.vk;
    for (const os::KeyEvent key : {os::KeyEvent{'A'}, os::KeyEvent{os::vk::Return}, os::KeyEvent{os::vk::Escape}})
      EXPECT_EQ(back.WalkPreTranslate(key), os::KeyRoute::PassOn) << key.vk;
    // The keyboard's state counts too (GetKeyState).
    SetKeyDown(os::vk::Control, true);
    EXPECT_EQ(back.WalkPreTranslate({'V'}), os::KeyRoute::Taken);
    SetKeyDown(os::vk::Control, false);
  });
}

}  // namespace

namespace {

TEST(LauncherWindow, LoginPageWhoseWebProcessEndsAgainIsReportedThenReloaded) {
  LauncherRun run(LauncherItems(LauncherIni()));
  run.Run("", [&] {
    SetMessageBoxAnswer(os::IDOK);
    EXPECT_EQ(RecordOf(run.Browser()).refreshes, 0);
    EndPageProcess(run.Browser());  // the first end: the page is loaded again, no question
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(RecordOf(run.Browser()).refreshes, 1);
    EndPageProcess(run.Browser());  // again soon after
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].owner, &run.Front());
    EXPECT_EQ(MessageBoxes()[0].text, CLauncherStandardDlg::kPageGoneText);
    EXPECT_EQ(MessageBoxes()[0].style, static_cast<unsigned>(os::mb::Ok));
    EXPECT_EQ(RecordOf(run.Browser()).refreshes, 2);
    EXPECT_TRUE(run.dialog->IsModalRunning());
  });
}

}  // namespace
