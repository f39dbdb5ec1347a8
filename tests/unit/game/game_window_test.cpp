// The game window on the offscreen layer: what initialisation builds and where, the
// failure table, the display modes, dragging and resizing, and painting.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "os/offscreen.h"
#include "os/offscreen_browser.h"

namespace {

using namespace os::offscreen;

// Nothing listens there: the lookups fail at once and the window shows without names.
constexpr const char* kNoPlatform = "http://127.0.0.1:9/api/platform";
constexpr const char* kGameUrl = "http://127.0.0.1:9/game/play?server=12&skey=12&uid=7";

CxSkinButton* ButtonOfType(CGameDialog& d, int type) { return d.FindButtonByType(type); }

TEST(GameWindowInit, CoversTheWorkAreaMaximisedWithEveryChildInPlace) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.host.webglNotice = {"第一段", "second paragraph"};
  const int result = run.Run(kGameUrl, [](CGameDialog& d) {
    EXPECT_TRUE(d.IsVisible());
    EXPECT_TRUE(d.m_bInitialized);
    EXPECT_TRUE(d.m_bMaximized);
    EXPECT_FALSE(d.m_bNormalValid) << "the first maximise remembers no restored rectangle";
    EXPECT_EQ(d.GetRect(), (os::Rect{0, 0, 1920, 1040}));
    EXPECT_EQ(d.GetText(), "神域");
    EXPECT_EQ(d.m_nMinWidth, 800);
    EXPECT_EQ(d.m_nMinHeight, 600);
    EXPECT_NE(IconOf(d), nullptr) << "the application icon is the window's icon";
    // The browser: created at the frame's inside, laid out under the top strip.
    EXPECT_EQ(d.m_rcBrowser, (os::Rect{8, 30, 1912, 1032}));
    ASSERT_TRUE(d.m_pBrowser);
    EXPECT_EQ(d.m_pBrowser->GetControlId(), CGameDialog::kBrowserId);
    EXPECT_EQ(d.m_pBrowser->GetRect(), (os::Rect{0, 30, 1920, 1040}));
    EXPECT_EQ(RecordOf(*d.m_pBrowser).navigations, (std::vector<std::string>{"about:blank", kGameUrl}));
    EXPECT_TRUE(d.m_pBrowser->Options().scriptBridge);
    EXPECT_EQ(d.m_pBrowser->Options().bridgeAddressPart, "/game/");
    EXPECT_TRUE(d.m_pBrowser->LeavesOnClose()) << "its page unloads when the window goes";
    EXPECT_EQ(d.m_pBrowser->Options().webglNotice, (std::vector<std::string>{"第一段", "second paragraph"}))
        << "the host's notice";
    // The logo and the title area.
    EXPECT_EQ(d.GetChild(CGameDialog::kLogoId)->GetRect(), (os::Rect{10, 5, 50, 25}));
    EXPECT_EQ(d.m_rcTitle, (os::Rect{60, 5, 260, 25}));
    EXPECT_EQ(d.m_crTitle, kTitleColour);
    EXPECT_TRUE(d.m_fontTitle.bold);
  });
  EXPECT_EQ(result, os::IDOK);
}

TEST(GameWindowInit, OneButtonPerSectionWithAPictureEachAtItsPlace) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    // Nine sections have a picture; the one whose image is 0 makes no button.
    ASSERT_EQ(d.m_buttons.size(), 9u);
    EXPECT_EQ(ButtonOfType(d, 7), nullptr);
    struct Case {
      int type;
      int left;
      bool visible;
    };
    const Case cases[] = {
        {5, 1890, true},  {6, 1865, false}, {10, 1865, true}, {11, 1840, true}, {1, 1770, true},
        {18, 1800, true}, {14, 1720, false}, {13, 300, false}, {15, 1690, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE("type " + std::to_string(c.type));
      CxSkinButton* b = ButtonOfType(d, c.type);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->GetControlId(), 180 + c.type);
      EXPECT_EQ(b->GetRect(), os::Rect::FromXYWH(c.left, 5, 20, 20));
      EXPECT_EQ(b->IsVisible(), c.visible);
    }
    EXPECT_EQ(ButtonOfType(d, 1)->GetLink(), "http://127.0.0.1:9/site");
    EXPECT_EQ(ButtonOfType(d, 1)->GetText(), "官网");
    EXPECT_EQ(ToolTipOf(*ButtonOfType(d, 5)), "关闭");
    EXPECT_EQ(d.m_nUserNameRight, 300);
    ASSERT_TRUE(d.m_pCheckBox);
    EXPECT_EQ(d.m_pCheckBox->GetControlId(), CGameDialog::kCheckBoxId);
    EXPECT_EQ(d.m_pCheckBox->GetRect(), os::Rect::FromXYWH(1780, 8, 14, 14));
  });
}

TEST(GameWindowInit, AFailedStepLeavesTheWindowOpenInTheStateItReached) {
  struct Case {
    const char* missing;
    bool browser;
    std::size_t buttons;
    bool logo;
  };
  const Case cases[] = {{"config/style.png", false, 0, false}, {"config/logo.png", true, 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    GameRun run(GameItems(GameIni(kNoPlatform), {c.missing}));
    const int result = run.Run(kGameUrl, [&](CGameDialog& d) {
        EXPECT_TRUE(d.IsVisible()) << "the window stays open";
      EXPECT_FALSE(d.m_bInitialized);
      EXPECT_FALSE(d.m_bMaximized) << "never maximised";
      EXPECT_EQ(d.GetRect(), (os::Rect{0, 0, 1920, 1040})) << "it covers the work area";
      EXPECT_EQ(d.m_pBrowser != nullptr, c.browser);
      EXPECT_EQ(d.m_buttons.size(), c.buttons);
      EXPECT_EQ(d.GetChild(CGameDialog::kLogoId), nullptr);
      ASSERT_EQ(MessageBoxes().size(), 1u);
      EXPECT_EQ(MessageBoxes()[0].text, "读取图片失败");
      if (c.buttons > 0) {
        // Never laid out: the buttons stay where they were created, from the work area's
        // right side, and a size change moves nothing.
        EXPECT_EQ(ButtonOfType(d, 5)->GetRect(), os::Rect::FromXYWH(1890, 5, 20, 20));
        EXPECT_EQ(d.m_pBrowser->GetRect(), (os::Rect{8, 30, 1912, 1032}));
        d.SetRect({0, 0, 1200, 800});
        EXPECT_EQ(ButtonOfType(d, 5)->GetRect(), os::Rect::FromXYWH(1890, 5, 20, 20));
        EXPECT_EQ(d.m_pBrowser->GetRect(), (os::Rect{8, 30, 1912, 1032}));
      }
    });
    EXPECT_EQ(result, os::IDOK);
  }
}

TEST(GameWindowModes, RestoreMaximiseAndBackRememberWhereTheWindowWas) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    d.RestoreWindow();
    EXPECT_FALSE(d.m_bMaximized);
    EXPECT_EQ(d.GetRect(), (os::Rect{560, 220, 1360, 820})) << "first restore: centred at the minimum size";
    EXPECT_TRUE(ButtonOfType(d, 6)->IsVisible());
    EXPECT_FALSE(ButtonOfType(d, 10)->IsVisible());
    // Normal layout: buttons inside the right edge, browser inside the frame.
    EXPECT_EQ(ButtonOfType(d, 5)->GetRect(), os::Rect::FromXYWH(800 - 30 - 8, 5, 20, 20));
    EXPECT_EQ(d.m_pBrowser->GetRect(), (os::Rect{8, 30, 792, 592}));
    d.SetRect({100, 80, 1000, 780});
    d.MaximizeToWorkArea();
    EXPECT_EQ(d.GetRect(), (os::Rect{0, 0, 1920, 1040}));
    EXPECT_FALSE(ButtonOfType(d, 6)->IsVisible());
    EXPECT_TRUE(ButtonOfType(d, 10)->IsVisible());
    d.RestoreWindow();
    EXPECT_EQ(d.GetRect(), (os::Rect{100, 80, 1000, 780})) << "back where it was moved";
  });
}

TEST(GameWindowModes, FullScreenRoundTripHidesTheChromeAndBringsItBack) {
  for (bool fromMaximised : {true, false}) {
    SCOPED_TRACE(fromMaximised ? "from maximised" : "from normal");
    GameRun run(GameItems(GameIni(kNoPlatform)));
    run.Run(kGameUrl, [&](CGameDialog& d) {
      if (!fromMaximised) d.RestoreWindow();
      const os::Rect before = d.GetRect();
      d.ToggleFullScreen();
      EXPECT_TRUE(d.m_bFullScreen);
      EXPECT_TRUE(d.IsFullScreen()) << "the desktop is asked to keep its panels below";
      EXPECT_TRUE(d.IsVisible());
      EXPECT_EQ(d.GetRect(), (os::Rect{0, 0, 1920, 1080}));
      EXPECT_EQ(d.m_pBrowser->GetRect(), (os::Rect{0, 0, 1920, 1080}));
      for (const auto& b : d.m_buttons) EXPECT_FALSE(b->IsVisible()) << "type " << int(b->GetType());
      EXPECT_FALSE(d.GetChild(CGameDialog::kLogoId)->IsVisible());
      EXPECT_EQ(d.OnNcHitTest({4, 4}), game::HTCLIENT);

      d.ToggleFullScreen();
      EXPECT_FALSE(d.m_bFullScreen);
      EXPECT_FALSE(d.IsFullScreen());
      EXPECT_EQ(d.m_bMaximized, fromMaximised);
      EXPECT_EQ(d.GetRect(), before);
      EXPECT_TRUE(d.GetChild(CGameDialog::kLogoId)->IsVisible());
      for (const auto& b : d.m_buttons) {
        const int type = b->GetType();
        // Type 13 never shows; the GM chat button waits for getGsName; maximise and
        // restore follow the mode.
        bool visible = type != 13 && type != 14;
        if (type == 6) visible = !fromMaximised;
        if (type == 10) visible = fromMaximised;
        EXPECT_EQ(b->IsVisible(), visible) << "type " << type;
      }
      d.SetHideChatButton(false);
      d.ToggleFullScreen();
      d.ToggleFullScreen();
      EXPECT_TRUE(ButtonOfType(d, 14)->IsVisible()) << "after getGsName the GM chat button comes back";
    });
  }
}

// The maximise and restore routines (a button, or a function key bound to them) leave
// full screen first: the chrome back, the desktop's full screen given up, then the mode
// asked for.
TEST(GameWindowModes, MaximiseAndRestoreInFullScreenLeaveItFirst) {
  struct Case {
    const char* name;
    bool startMaximised;
    void (CGameDialog::*routine)();
    bool maximisedAfter;
  };
  const Case cases[] = {
      {"restore, from maximised", true, &CGameDialog::OnRestoreButton, false},
      {"maximise, from normal", false, &CGameDialog::OnMaximizeButton, true},
      {"restore, from normal", false, &CGameDialog::OnRestoreButton, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run(GameItems(GameIni(kNoPlatform)));
    run.Run(kGameUrl, [&](CGameDialog& d) {
      d.RestoreWindow();
      const os::Rect normal = d.GetRect();
      if (c.startMaximised) d.MaximizeToWorkArea();
      d.ToggleFullScreen();
      (d.*c.routine)();
      EXPECT_FALSE(d.m_bFullScreen);
      EXPECT_FALSE(d.IsFullScreen()) << "the desktop's full screen is given up";
      EXPECT_EQ(d.m_bMaximized, c.maximisedAfter);
      EXPECT_EQ(d.GetRect(), c.maximisedAfter ? (os::Rect{0, 0, 1920, 1040}) : normal);
      EXPECT_TRUE(d.GetChild(CGameDialog::kLogoId)->IsVisible()) << "the chrome is back";
      EXPECT_EQ(ButtonOfType(d, 6)->IsVisible(), !c.maximisedAfter);
      EXPECT_EQ(ButtonOfType(d, 10)->IsVisible(), c.maximisedAfter);
      EXPECT_NE(d.m_pBrowser->GetRect(), (os::Rect{0, 0, 1920, 1080})) << "the page back inside the frame";
    });
  }
}

// The page's own full screen (element.requestFullscreen) is the window's: the chrome goes
// and comes back with it, and the client's own way out ends the page's too.
TEST(GameWindowModes, ThePagesOwnFullScreenIsTheWindows) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    const os::Rect maximised = d.GetRect();
    EXPECT_TRUE(os::offscreen::FirePageFullScreen(*d.m_pBrowser, true)) << "the game window takes it";
    EXPECT_TRUE(d.m_bFullScreen);
    EXPECT_TRUE(d.IsFullScreen());
    EXPECT_EQ(d.m_pBrowser->GetRect(), (os::Rect{0, 0, 1920, 1080}));
    EXPECT_FALSE(d.GetChild(CGameDialog::kLogoId)->IsVisible());
    // The page leaves it (Escape, exitFullscreen): so does the window.
    EXPECT_TRUE(os::offscreen::FirePageFullScreen(*d.m_pBrowser, false));
    EXPECT_FALSE(d.m_bFullScreen);
    EXPECT_EQ(d.GetRect(), maximised);
    EXPECT_TRUE(d.GetChild(CGameDialog::kLogoId)->IsVisible());
    // The client leaves it (F11, the button): the page is asked to leave its own.
    const int endsBefore = os::offscreen::RecordOf(*d.m_pBrowser).pageFullScreenEnds;
    os::offscreen::FirePageFullScreen(*d.m_pBrowser, true);
    d.ToggleFullScreen();
    EXPECT_FALSE(d.m_bFullScreen);
    EXPECT_EQ(os::offscreen::RecordOf(*d.m_pBrowser).pageFullScreenEnds, endsBefore + 1);
  });
}

// The page's new title and Is360Game lay the chrome out; in full screen that waits for
// the way back, and the page keeps the whole screen.
TEST(GameWindowModes, PageCallsInFullScreenLeaveThePageTheWholeScreen) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    d.RestoreWindow();  // a saved normal placement, so that Is360Game lays out
    d.MaximizeToWorkArea();
    d.LayoutControls();
    const os::Rect laidOut = d.m_pBrowser->GetRect();
    d.ToggleFullScreen();
    auto call = [&](DISPID id, std::vector<Variant> args) {
      DispParams params;
      params.rgvarg.assign(args.rbegin(), args.rend());
      d.m_pCallback->Invoke(id, params);
    };
    call(DISPID_JSCALLCLIENT, {Variant::Bstr("6"), Variant::Bstr("双线12服")});
    call(DISPID_IS360GAME, {});
    EXPECT_EQ(d.m_pBrowser->GetRect(), (os::Rect{0, 0, 1920, 1080}));
    for (const auto& b : d.m_buttons) EXPECT_FALSE(b->IsVisible()) << "type " << int(b->GetType());
    d.ToggleFullScreen();
    EXPECT_EQ(d.m_pBrowser->GetRect(), laidOut);
  });
}

TEST(GameWindowSizing, TheTopStripDragsAndTheEdgesResizeInTheNormalModeOnly) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    // Maximised: the top strip is client area; a press there moves nothing.
    MoveMouse({500, 10});
    EXPECT_EQ(d.GetCursor(), os::CursorShape::Arrow);
    PressLeft();
    MoveMouse({600, 100});
    ReleaseLeft();
    EXPECT_EQ(d.GetRect(), (os::Rect{0, 0, 1920, 1040}));

    d.RestoreWindow();  // (560, 220) - (1360, 820)
    MoveMouse({900, 235});
    EXPECT_EQ(d.GetCursor(), os::CursorShape::Arrow);
    PressLeft();
    MoveMouse({950, 255});
    MoveMouse({1000, 285});
    ReleaseLeft();
    EXPECT_EQ(d.GetRect(), (os::Rect{660, 270, 1460, 870})) << "dragged by the top strip";
    MoveMouse({1100, 400});
    EXPECT_EQ(d.GetRect(), (os::Rect{660, 270, 1460, 870})) << "the release ended the drag";

    // The right edge out, then the left edge in past the minimum width.
    MoveMouse({1457, 500});
    EXPECT_EQ(d.GetCursor(), os::CursorShape::SizeWE);
    PressLeft();
    MoveMouse({1557, 520});
    ReleaseLeft();
    EXPECT_EQ(d.GetRect(), (os::Rect{660, 270, 1560, 870}));
    EXPECT_EQ(ButtonOfType(d, 5)->GetRect().left, 900 - 30 - 8) << "laid out for the new width";
    MoveMouse({662, 500});
    PressLeft();
    MoveMouse({962, 500});
    ReleaseLeft();
    EXPECT_EQ(d.GetRect(), (os::Rect{960, 270, 1760, 870})) << "the right edge moves out instead";

    // The bottom-right corner in past both minimums.
    MoveMouse({1758, 868});
    EXPECT_EQ(d.GetCursor(), os::CursorShape::SizeNWSE);
    PressLeft();
    MoveMouse({1500, 700});
    ReleaseLeft();
    EXPECT_EQ(d.GetRect(), (os::Rect{960, 270, 1760, 870}));
  });
}

TEST(GameWindowSizing, ADoubleClickOnTheTopStripTogglesMaximisedAndNormal) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    auto doubleClick = [](os::Point p) {
      MoveMouse(p);
      PressLeft();
      ReleaseLeft();
      DoubleClickLeft();
      ReleaseLeft();
    };
    doubleClick({700, 15});
    EXPECT_FALSE(d.m_bMaximized);
    EXPECT_EQ(d.GetRect(), (os::Rect{560, 220, 1360, 820}));
    doubleClick({900, 235});
    EXPECT_TRUE(d.m_bMaximized);
    EXPECT_EQ(d.GetRect(), (os::Rect{0, 0, 1920, 1040}));
    doubleClick({700, 30});  // the strip's last row: not strictly inside
    doubleClick({1780, 15});  // the link button takes its own clicks
    EXPECT_TRUE(d.m_bMaximized);
    EXPECT_EQ(d.GetRect(), (os::Rect{0, 0, 1920, 1040}));
    d.EnterFullScreen();
    doubleClick({700, 15});
    EXPECT_TRUE(d.m_bFullScreen);
    EXPECT_EQ(d.GetRect(), (os::Rect{0, 0, 1920, 1080}));
  });
}

TEST(GameWindowPaint, FrameTitleAndBlackInEachMode) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    auto straight = [](const os::Picture& p, int x, int y) { return p.StraightPixelAt(x, y) & 0xFFFFFF; };
    auto argb = [](os::Colour c) {
      return static_cast<std::uint32_t>(os::RedOf(c) << 16 | os::GreenOf(c) << 8 | os::BlueOf(c));
    };
    auto maximised = Render(d);
    EXPECT_EQ(straight(*maximised, 700, 15), argb(EdgeColour(2))) << "the top strip across the window";
    EXPECT_EQ(straight(*maximised, 1, 1), argb(EdgeColour(2))) << "no corner when maximised";
    EXPECT_EQ(straight(*maximised, 258, 23), argb(CGameDialog::kTitleBackground)) << "the title rectangle";
    EXPECT_EQ(straight(*maximised, 700, 500), 0u) << "black where the page has not shown";

    d.RestoreWindow();
    auto normal = Render(d);
    struct Spot {
      int x, y, edge;
    };
    for (const Spot& s : {Spot{1, 1, 1}, Spot{798, 1, 3}, Spot{400, 20, 2}, Spot{1, 300, 4}, Spot{798, 300, 5},
                          Spot{1, 598, 6}, Spot{400, 598, 7}, Spot{798, 598, 8}}) {
      EXPECT_EQ(straight(*normal, s.x, s.y), argb(EdgeColour(s.edge))) << "edge " << s.edge;
    }

    d.EnterFullScreen();
    auto full = Render(d);
    EXPECT_EQ(straight(*full, 1, 1), 0u);
    EXPECT_EQ(straight(*full, 258, 23), 0u) << "no title in full screen";
  });
}

TEST(GameWindowPage, ThePageAreaStaysEmptyUntilTheGameDocumentCompletes) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    CWebBrowserEx& browser = *d.m_pBrowser;
    EXPECT_EQ(browser.GetPageSize(), (os::Size{0, 0}));
    EXPECT_FALSE(browser.IsRedrawOn());
    CompleteDocument(MakeDocument(browser, 1, true, "about:blank"));
    EXPECT_FALSE(browser.IsRedrawOn()) << "about:blank is not the game";
    const os::BrowserDocument game = MakeDocument(browser, 1, true, kGameUrl);
    CompleteDocument(game);
    EXPECT_TRUE(browser.IsRedrawOn());
    EXPECT_EQ(browser.GetPageSize(), (os::Size{1920, 1010})) << "the whole page area, the screen less the top strip";
    EXPECT_EQ(d.m_page.m_document, game);
  });
}

// A game document that completes in full screen (a slow first load, a reload by the page)
// takes the whole screen, not the size of the first layout.
TEST(GameWindowPage, ADocumentCompletingInFullScreenTakesTheWholeScreen) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    d.EnterFullScreen();
    CompleteDocument(MakeDocument(*d.m_pBrowser, 1, true, kGameUrl));
    EXPECT_EQ(d.m_pBrowser->GetPageSize(), (os::Size{1920, 1080}));
    d.LeaveFullScreen();
    const os::Rect area = d.m_pBrowser->GetRect();
    EXPECT_EQ(d.m_pBrowser->GetPageSize(), (os::Size{area.Width(), area.Height()})) << "and follows the window back";
  });
}

}  // namespace
