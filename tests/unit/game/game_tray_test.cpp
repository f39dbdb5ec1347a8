// The game window's notification icon and its Alt+D hot key on the offscreen layer.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "os/offscreen.h"
#include "repeat_text.h"

namespace {

using namespace os::offscreen;

constexpr const char* kNoPlatform = "http://127.0.0.1:9/api/platform";
constexpr const char* kGameUrl = "http://127.0.0.1:9/game/play?server=12&skey=12&uid=7";
constexpr const char* kAltD = "<Alt>d";

// The full-screen button (section 4) on F9; notityTitle for the tip.
std::string TrayIni(const std::string& f9 = "[gamebutton4]\nshortCut=9\n") {
  return GameIni(kNoPlatform, "notityTitle=神域传说·托盘\n", f9);
}

TEST(GameWindowTray, TheIconBringsTheWindowBackOnItsThreeClicksOnly) {
  struct Case {
    os::TrayEvent event;
    bool back;
  };
  const Case cases[] = {{os::TrayEvent::LeftUp, true},
                        {os::TrayEvent::LeftDoubleClick, true},
                        {os::TrayEvent::RightUp, true},
                        {os::TrayEvent::Other, false}};
  for (os::TrayHost host : {os::TrayHost::StatusNotifier, os::TrayHost::XEmbed}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(static_cast<int>(host)) + "/" + std::to_string(static_cast<int>(c.event)));
      GameRun run(GameItems(TrayIni()));
      SetTrayHost(host);
      run.Run(kGameUrl, [&](CGameDialog& d) {
        d.OnCommand(CGameDialog::kButtonIdBase + CGameDialog::kTypeTray);
        EXPECT_FALSE(d.IsVisible());
        ASSERT_TRUE(TrayIconShown());
        EXPECT_EQ(TrayTip(), "神域传说·托盘");
        EXPECT_TRUE(ClickTray(c.event));
        EXPECT_EQ(d.IsVisible(), c.back);
        EXPECT_EQ(TrayIconShown(), !c.back);
      });
    }
  }
}

// The tip holds the first 64 bytes of notityTitle, counted in GB18030 (two a Chinese
// character), cut at a whole character.
TEST(GameWindowTray, TheTipHolds64Gb18030Bytes) {
  struct Case {
    const char* name;
    std::string notityTitle;  // set after the package was read, past its 63-byte field
    std::string tip;
  };
  const Case cases[] = {
      {"40 Chinese characters keep 32", Repeat("神", 40), Repeat("神", 32)},
      {"a character that would end past 64 bytes is dropped", "a" + Repeat("神", 40), "a" + Repeat("神", 31)},
      {"ASCII keeps 64", std::string(80, 't'), std::string(64, 't')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run(GameItems(TrayIni()));
    run.host.config.notityTitle = c.notityTitle;
    run.Run(kGameUrl, [&](CGameDialog& d) {
      d.HideToTray();
      ASSERT_TRUE(TrayIconShown());
      EXPECT_EQ(TrayTip(), c.tip);
    });
  }
}

TEST(GameWindowTray, WithoutANotificationAreaTheWindowIsMinimisedNotLost) {
  GameRun run(GameItems(TrayIni()));
  SetTrayHost(os::TrayHost::None);
  run.Run(kGameUrl, [](CGameDialog& d) {
    d.HideToTray();
    EXPECT_TRUE(d.IsVisible());
    EXPECT_TRUE(d.IsMinimised());
    EXPECT_FALSE(TrayIconShown());
  });
  SetTrayHost(os::TrayHost::StatusNotifier);
}

// A bus host that refuses the icon or never answers, with no tray to fall back on: the
// hidden window comes back minimised rather than being lost.
TEST(GameWindowTray, AnIconTheHostGivesUpLeavesTheWindowMinimised) {
  GameRun run(GameItems(TrayIni()));
  run.Run(kGameUrl, [](CGameDialog& d) {
    d.HideToTray();
    EXPECT_FALSE(d.IsVisible());
    ASSERT_TRUE(LoseTrayIcon());
    EXPECT_TRUE(d.IsVisible());
    EXPECT_TRUE(d.IsMinimised());
    EXPECT_FALSE(TrayIconShown());
  });
}

TEST(GameWindowHotKey, AltDRunsF9OnAVisibleWindowAndBringsAHiddenOneBack) {
  struct Case {
    const char* what;
    std::string f9;
    bool hides;
  };
  const Case cases[] = {
      {"the tray command on F9", "[gamebutton4]\ntype=8\nshortCut=9\n", true},
      {"nothing on F9", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun run(GameItems(TrayIni(c.f9)));
    run.Run(kGameUrl, [&](CGameDialog& d) {
      ASSERT_TRUE(PressHotKey(kAltD)) << "Alt+D is registered";
      EXPECT_EQ(d.IsVisible(), !c.hides);
      EXPECT_EQ(TrayIconShown(), c.hides);
      d.Hide();  // hidden some other way: Alt+D still brings it back
      ASSERT_TRUE(PressHotKey(kAltD));
      EXPECT_TRUE(d.IsVisible());
      EXPECT_FALSE(TrayIconShown());
    });
  }
}

// Minimised counts as out of sight: without a notification area the tray command on F9
// minimises, and Alt+D toggles between that and the window instead of minimising again.
TEST(GameWindowHotKey, AltDBringsAMinimisedWindowBack) {
  GameRun run(GameItems(TrayIni("[gamebutton4]\ntype=8\nshortCut=9\n")));
  SetTrayHost(os::TrayHost::None);
  run.Run(kGameUrl, [](CGameDialog& d) {
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      ASSERT_TRUE(PressHotKey(kAltD));
      EXPECT_TRUE(d.IsMinimised()) << "the fallback of the tray command";
      ASSERT_TRUE(PressHotKey(kAltD));
      EXPECT_FALSE(d.IsMinimised());
      EXPECT_TRUE(d.IsVisible());
    }
    d.Minimise();  // by the player, from the task bar
    ASSERT_TRUE(PressHotKey(kAltD));
    EXPECT_FALSE(d.IsMinimised());
  });
  SetTrayHost(os::TrayHost::StatusNotifier);
}

TEST(GameWindowHotKey, AKeyHeldElsewhereLeavesTheWindowWorking) {
  HoldHotKeyElsewhere(kAltD, true);
  GameRun run(GameItems(TrayIni()));
  const int result = run.Run(kGameUrl, [](CGameDialog& d) {
    EXPECT_TRUE(d.m_bInitialized);
    EXPECT_TRUE(d.IsVisible());
  });
  HoldHotKeyElsewhere(kAltD, false);
  EXPECT_EQ(result, os::IDOK);
}

TEST(GameWindowRestart, TheNewInstanceGetsTheHotKeyAndAFailedStartTakesItBack) {
  for (bool starts : {true, false}) {
    SCOPED_TRACE(starts ? "started" : "failed");
    GameRun run(GameItems(TrayIni()));
    run.Run(kGameUrl, [&](CGameDialog& d) {
      SetStartInstanceResult(starts);
      EXPECT_EQ(d.RunNewInstance(), starts);
      EXPECT_EQ(StartedInstances(), 1);
      // A started instance has the key to itself; this one took it back otherwise.
      EXPECT_EQ(PressHotKey(kAltD), !starts);
    });
  }
}

}  // namespace
