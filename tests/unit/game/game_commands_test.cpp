// The game window's function keys and its close question, on the offscreen layer.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "os/offscreen.h"

namespace {

using namespace os::offscreen;

constexpr const char* kNoPlatform = "http://127.0.0.1:9/api/platform";
constexpr const char* kGameUrl = "http://127.0.0.1:9/game/play?server=12&skey=12&uid=7";

// Buttons: 1 close, 2 maximise, 3 restore, 4 full screen (see GameIni).
std::string KeyIni() {
  return GameIni(kNoPlatform, "menuCount=2\ncloseMsg=确定退出？\n",
                 "[gamebutton4]\nshortCut=3\n"    // full screen on F3...
                 "[menu1]\ntype=1\nshortCut=3\n"  // ...replaced by the close question: menus come last
                 "[gamebutton3]\nshortCut=5\n"    // restore on F5
                 "[gamebutton2]\nshortCut=9\n"    // maximise on F9: never by its key
                 "[menu2]\ntype=3\nshortCut=13\n"
                 "[gamebutton1]\nshortCut=0\n");
}

os::KeyEvent Key(int vk) { return os::KeyEvent{vk}; }

TEST(GameWindowKeys, TheLaterBindingWinsAndOnlyF1ToF12Bind) {
  GameRun run(GameItems(KeyIni()));
  const int result = run.Run(kGameUrl, [](CGameDialog& d) {
    d.m_pBrowser->SetFocus();  // keys come from inside the page
    SetMessageBoxAnswer(os::IDCANCEL);
    PressKey(Key(os::vk::F1 + 2));
    ASSERT_EQ(MessageBoxes().size(), 1u) << "F3 asks the close question";
    EXPECT_EQ(MessageBoxes()[0].text, "确定退出？");
    EXPECT_EQ(MessageBoxes()[0].caption, "神域");
    EXPECT_EQ(MessageBoxes()[0].style, os::mb::Question);
    EXPECT_FALSE(d.m_bFullScreen);
    PressKey(Key(os::vk::F1 + 4));
    EXPECT_FALSE(d.m_bMaximized) << "F5 restores";
    PressKey(Key(os::vk::F1 + 8));
    EXPECT_FALSE(d.m_bMaximized) << "F9 never runs by its key";
    for (int n = 1; n <= 12; ++n)
      EXPECT_EQ(d.PreTranslateKeyDown(Key(os::vk::F1 + n - 1)), os::KeyRoute::Taken) << "F" << n << " is taken";
    EXPECT_EQ(d.PreTranslateKeyDown(Key(os::vk::Return)), os::KeyRoute::PassOn);
    EXPECT_EQ(d.PreTranslateKeyDown(Key(os::vk::Escape)), os::KeyRoute::PassOn);
    PressKey(Key(os::vk::Escape));
    PressKey(Key(os::vk::Return));
    EXPECT_TRUE(d.IsModalRunning()) << "Escape and Enter close nothing";
    EXPECT_EQ(MessageBoxes().size(), 2u) << "only F3 asked (once more in the loop above)";
  });
  EXPECT_EQ(result, os::IDOK);
}

TEST(GameWindowClose, OkEndsTheRunAndRestartsOnlyWhereTheLauncherRan) {
  struct Case {
    const char* what;
    const char* firstUrl;  // set: the package opens the game at once
    int answer;
    bool startWorks;
    int started;
    bool ends;
  };
  const Case cases[] = {
      {"after the launcher, cancel", "", os::IDCANCEL, true, 0, false},
      {"after the launcher, ok", "", os::IDOK, true, 1, true},
      {"after the launcher, ok, but no new instance could start", "", os::IDOK, false, 1, false},
      {"opened at once, cancel", kGameUrl, os::IDCANCEL, true, 0, false},
      // A new instance would only open the game again: the run ends instead.
      {"opened at once, ok", kGameUrl, os::IDOK, true, 0, true},
      {"opened at once, ok, starting would fail", kGameUrl, os::IDOK, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun run(GameItems(GameIni(kNoPlatform, std::string("closeMsg=确定退出？\nfirstUrl=") + c.firstUrl + "\n")));
    run.Run(kGameUrl, [&](CGameDialog& d) {
      SetMessageBoxAnswer(c.answer);
      SetStartInstanceResult(c.startWorks);
      d.OnCommand(CGameDialog::kButtonIdBase + CGameDialog::kTypeClose);
      EXPECT_EQ(StartedInstances(), c.started);
      EXPECT_EQ(d.IsModalRunning(), !c.ends);
      // The desktop's close request asks the same, under the program's own name.
      SetMessageBoxAnswer(os::IDCANCEL);
      d.OnClose();
      ASSERT_EQ(MessageBoxes().size(), 2u);
      EXPECT_EQ(MessageBoxes()[1].caption, "lc_game_tests");
    });
  }
}

}  // namespace
