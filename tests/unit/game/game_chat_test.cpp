// The GM chat window and the chat button's blink on the offscreen layer: where the chat
// window is made and what it holds, getGsName and getNewMsg from the chat page, the blink
// and the chat button that ends it, the close button, the drag, painting and Enter.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "os/font_metrics.h"
#include "os/offscreen.h"
#include "os/offscreen_browser.h"

namespace {

using namespace os::offscreen;

// Runs the game dialog from a generated ini and examines it in a callback while it is alive.
// ChatPageCalls plays the script in the chat page, clicks and direct OnCommand calls play the
// user, and the offscreen layer supplies time, timers and pixels. The dialog holds the chat window
// in m_pChatWnd, hidden at first, and drops it when its own close command comes. The chat button
// belongs to the dialog but reacts to the chat page: a name widens and shows it, and a new message
// makes it blink.
constexpr const char* kNoPlatform = "http://127.0.0.1:9/api/platform";
constexpr const char* kGameUrl = "http://127.0.0.1:9/game/play?server=12&skey=12&uid=7";
constexpr os::Colour kButtonHover = os::Rgb(10, 10, 200);  // the style sheet's third look
// For a window of 438 x 413: (1920 - 438) / 2 = 741, and (1040 - 413) / 2 = 313.5, cut to 313.
constexpr os::Point kChatAt{741, 313};                    // centred in 1920 x 1040

// Automation calls carry their arguments last first, so the list is stored reversed and tests can
// write it in script order.
DispParams Args(std::vector<Variant> scriptArgs) {
  DispParams params;
  params.rgvarg.assign(scriptArgs.rbegin(), scriptArgs.rend());
  return params;
}

// A call of the chat page's window.external.
void ChatPageCalls(CGameDialog& d, DISPID id, std::vector<Variant> args = {}) {
  // A failed ASSERT returns from this helper only: the null window isn't used, but the calling
  // test goes on.
  ASSERT_TRUE(d.m_pChatWnd);
  d.m_pChatWnd->m_pCallback->Invoke(id, Args(std::move(args)));
}

// The top byte stays zero, to match pixels masked with 0xFFFFFF; a colour with its alpha would
// never compare equal.
std::uint32_t Argb(os::Colour c) {
  return static_cast<std::uint32_t>(os::RedOf(c) << 16 | os::GreenOf(c) << 8 | os::BlueOf(c));
}

// The colour a window shows at a client point.
std::uint32_t ColourAt(os::Window& w, int x, int y) { return Render(w)->StraightPixelAt(x, y) & 0xFFFFFF; }

void Click(os::Point screen) {
  MoveMouse(screen);
  PressLeft();
  ReleaseLeft();
}

TEST(GmChatWindow, ItAndTheFirstRestoreAreCentredOnTheWorkAreaWithItsOrigin) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  const os::Rect work{100, 60, 1920, 1040};  // panels on the left and at the top
  // The work area is set before the run because the chat window gets its place as the dialog
  // starts.
  SetWorkArea(work);
  const auto centred = [&work](const os::Rect& r) {
    // For the chat window this gives 100 + (1820 - 438) / 2 = 791 and 60 + (980 - 413) / 2 = 343.
    // Leaving out the origin would shift it under the panels.
    return os::Rect::FromXYWH(work.left + (work.Width() - r.Width()) / 2, work.top + (work.Height() - r.Height()) / 2,
                              r.Width(), r.Height());
  };
  run.Run(kGameUrl, [&](CGameDialog& d) {
    ASSERT_TRUE(d.m_pChatWnd);
    const os::Rect chat = d.m_pChatWnd->GetScreenRect();
    EXPECT_EQ(chat, centred(chat));
    d.OnCommand(CGameDialog::kButtonIdBase + CGameDialog::kTypeRestore);
    const os::Rect restored = d.GetScreenRect();
    EXPECT_EQ(restored, centred(restored));
    EXPECT_NE(restored, work) << "restored, not maximised";
  });
}

TEST(GmChatWindow, MadeHiddenCentredAndOwnedWithItsCloseButtonAndBrowser) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    ASSERT_TRUE(d.m_pChatWnd);
    CGmChatWnd& chat = *d.m_pChatWnd;
    EXPECT_FALSE(chat.IsVisible());
    EXPECT_EQ(chat.GetScreenRect(), os::Rect::FromXYWH(kChatAt.x, kChatAt.y, 438, 413));
    EXPECT_EQ(chat.GetOwner(), &d) << "kept above the game window";
    ASSERT_TRUE(chat.m_pBrowser);
    EXPECT_EQ(chat.m_pBrowser->GetControlId(), 170);
    // Two pixels stay free for the frame line at the sides and the bottom, and 28 at the top for
    // the header with the caption and close button.
    EXPECT_EQ(chat.m_pBrowser->GetRect(), (os::Rect{2, 28, 436, 411}));
    EXPECT_TRUE(chat.m_pBrowser->Options().scriptBridge);
    EXPECT_EQ(chat.m_pBrowser->Options().bridgeAddressPart, "/game/");
    EXPECT_TRUE(chat.m_pBrowser->LeavesOnClose()) << "its page unloads when the window goes";
    // The first gamebutton entry: type 5, x -30, y 5, a 20 x 20 picture.
    ASSERT_TRUE(chat.m_pCloseButton);
    EXPECT_EQ(chat.m_pCloseButton->GetControlId(), 185);
    // The entry's negative x counts from the right of the 434 pixels inside the frame, which puts
    // the button at (402, 7). The click test further down relies on that place.
    EXPECT_EQ(chat.m_pCloseButton->GetRect(), os::Rect::FromXYWH(434 - 30 - 2, 2 + 5, 20, 20));
    EXPECT_TRUE(RecordOf(*chat.m_pBrowser).navigations.empty()) << "no platform: no chat page";
  });
}

TEST(GmChatWindow, WithoutAUsableFirstButtonEntryItHasNoCloseButton) {
  struct Case {
    const char* what;
    std::string extraGlobal;
    std::string extraSections;
  };
  const Case cases[] = {
      {"no gamebutton entries", "gameButtonCount=0\n", ""},
      {"a first entry whose image names no picture", "", "[gamebutton1]\nimage=12\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun run(GameItems(GameIni(kNoPlatform, c.extraGlobal, c.extraSections)));
    run.Run(kGameUrl, [](CGameDialog& d) {
      ASSERT_TRUE(d.m_pChatWnd);
      // The close button is optional, so its pointer may stay null for the whole life of the
      // window.
      EXPECT_FALSE(d.m_pChatWnd->m_pCloseButton);
      EXPECT_TRUE(d.m_pChatWnd->m_pBrowser) << "the rest of the window is made";
    });
  }
}

TEST(GmChatWindow, GsNameNamesTheWindowAndWidensTheChatButtonKeepingItsRightEdge) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    CxSkinButton* button = d.GetChatButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsVisible());
    // The right edge is noted before any name arrives, since it is the side that must stay put
    // while the left one moves.
    const int right = button->GetRect().right;

    ChatPageCalls(d, DISPID_GETGSNAME, {Variant::Bstr("客服小美a")});
    EXPECT_EQ(d.m_pChatWnd->GetText(), "客服小美a");
    EXPECT_EQ(button->GetText(), "客服小美a");
    EXPECT_TRUE(button->IsVisible());
    EXPECT_FALSE(d.m_bHideChatButton);
    // The name has five characters, four Chinese and one Latin, although it takes 13 bytes in
    // UTF-8: the width goes by characters, each given the font's widest.
    const int width = 5 * os::MaxCharWidth(os::Font::Gui());
    EXPECT_EQ(button->GetRect(), (os::Rect{right - width, 5, right, 25}));

    // Repeating the name shows that the width is worked out afresh and not added to a button that
    // is already wide.
    ChatPageCalls(d, DISPID_GETGSNAME, {Variant::Bstr("客服小美a")});
    EXPECT_EQ(button->GetRect(), (os::Rect{right - width, 5, right, 25})) << "the same name leaves it there";

    // Anything but a string names nobody.
    ChatPageCalls(d, DISPID_GETGSNAME, {});
    ChatPageCalls(d, DISPID_GETGSNAME, {Variant::I4(7)});
    EXPECT_EQ(d.m_pChatWnd->GetText(), "客服小美a");
    EXPECT_EQ(button->GetText(), "客服小美a");
  });
}

TEST(GmChatWindow, GsNameInFullScreenLeavesThePageTheWholeScreen) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    CxSkinButton* button = d.GetChatButton();
    const int right = button->GetRect().right;
    d.EnterFullScreen();
    // The window's caption changes at once, but showing and widening the button has to wait:
    // laying out the buttons now would also shrink the page. LeaveFullScreen catches up on it.
    ChatPageCalls(d, DISPID_GETGSNAME, {Variant::Bstr("小美")});
    EXPECT_EQ(d.m_pChatWnd->GetText(), "小美");
    EXPECT_FALSE(button->IsVisible());
    EXPECT_EQ(d.m_pBrowser->GetRect(), (os::Rect{0, 0, 1920, 1080})) << "no chrome layout in full screen";
    d.LeaveFullScreen();
    EXPECT_TRUE(button->IsVisible());
    const int width = 2 * os::MaxCharWidth(os::Font::Gui());
    EXPECT_EQ(button->GetRect(), (os::Rect{right - width, 5, right, 25}));
  });
}

TEST(GmChatWindow, GsNameWithoutAChatButtonStillSetsTheCaption) {
  // With this type in its entry the dialog finds no chat button, so GetChatButton gives null and
  // getGsName has to cope with that.
  GameRun run(GameItems(GameIni(kNoPlatform, "", "[gamebutton7]\ntype=16\n")));
  run.Run(kGameUrl, [](CGameDialog& d) {
    ASSERT_EQ(d.GetChatButton(), nullptr);
    ChatPageCalls(d, DISPID_GETGSNAME, {Variant::Bstr("小美")});
    EXPECT_EQ(d.m_pChatWnd->GetText(), "小美");
  });
}

TEST(GmChatBlink, NewMessagesBlinkTheButtonUntilTheChatButtonOpensTheWindow) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    CxSkinButton& button = *d.GetChatButton();
    // The dialog may have timers of its own, so the blink is counted as a difference.
    const int timersBefore = RunningTimers();
    ChatPageCalls(d, DISPID_GETNEWMSG);
    EXPECT_EQ(RunningTimers(), timersBefore + 1);
    EXPECT_FALSE(button.IsVisible()) << "nothing before the first tick";

    // A tick comes every 500 ms, and the first one shows the button even though no name has
    // arrived.
    AdvanceTime(500);
    EXPECT_TRUE(button.IsVisible()) << "a tick shows the hidden button";
    EXPECT_EQ(ColourAt(button, 10, 10), Argb(kButtonHover)) << "first phase: the hover look";
    AdvanceTime(300);
    ChatPageCalls(d, DISPID_GETNEWMSG);  // at 800 ms: starts over
    EXPECT_EQ(RunningTimers(), timersBefore + 1) << "still one timer";
    // The clock is now at 1000 ms, where the first timer would have ticked a second time. The
    // restart at 800 ms moves that tick to 1300 ms.
    AdvanceTime(200);
    EXPECT_EQ(ColourAt(button, 10, 10), Argb(kButtonHover)) << "no tick at 1000 ms after the restart";
    // At 1300 ms the look is hover once more, so the restart resets the phase as well as the
    // timer; a phase carried over would give the normal look here.
    AdvanceTime(300);
    EXPECT_EQ(ColourAt(button, 10, 10), Argb(kButtonHover)) << "the restart's first tick: hover again";
    AdvanceTime(500);
    EXPECT_EQ(ColourAt(button, 10, 10), Argb(kButtonNormal)) << "then the normal look";
    AdvanceTime(500);
    EXPECT_EQ(ColourAt(button, 10, 10), Argb(kButtonHover));

    // The command must stop the timer and also put the normal look back, because the blink was in
    // its hover phase just before.
    d.OnCommand(CGameDialog::kButtonIdBase + CGameDialog::kTypeChat);
    EXPECT_EQ(RunningTimers(), timersBefore) << "the chat button ends the blink";
    EXPECT_EQ(ColourAt(button, 10, 10), Argb(kButtonNormal));
    EXPECT_TRUE(d.m_pChatWnd->IsVisible());
    EXPECT_EQ(TopLevelWindows().back(), d.m_pChatWnd.get()) << "in front of the game window";
    // Four periods pass, enough for a timer left running to change the look.
    AdvanceTime(2000);
    EXPECT_EQ(ColourAt(button, 10, 10), Argb(kButtonNormal)) << "no tick after";
  });
}

TEST(GmChatBlink, TheChatButtonWithNoBlinkOnlyOpensTheWindow) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    ChatPageCalls(d, DISPID_GETGSNAME, {Variant::Bstr("小美")});
    CxSkinButton& button = *d.GetChatButton();
    const os::Rect at = button.GetScreenRect();
    Click({at.right - 3, at.top + 2});  // its widened left part may lie under the reload button
    EXPECT_TRUE(d.m_pChatWnd->IsVisible()) << "a click on the chat button opens the window";
  });
}

TEST(GmChatWindow, ItsCloseButtonHidesItOnlyWhenTheFirstEntryIsAClose) {
  // Both types put a button in the same place, so the difference lies only in what a click does:
  // type 5 hides the window, type 6 leaves it open.
  for (int type : {5, 6}) {
    SCOPED_TRACE("first entry of type " + std::to_string(type));
    GameRun run(GameItems(GameIni(kNoPlatform, "", "[gamebutton1]\ntype=" + std::to_string(type) + "\n")));
    run.Run(kGameUrl, [&](CGameDialog& d) {
      d.ShowChatWindow();
      CGmChatWnd& chat = *d.m_pChatWnd;
      // The button's corner is at (402, 7) in the window, and 10 more each way hits the middle of
      // its 20 x 20 picture.
      Click({kChatAt.x + 402 + 10, kChatAt.y + 7 + 10});
      EXPECT_EQ(chat.IsVisible(), type != 5);
      EXPECT_TRUE(d.IsModalRunning()) << "the game window stays";
    });
  }
}

TEST(GmChatWindow, TheHeaderAndFrameDragItAndNothingResizesIt) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    d.ShowChatWindow();
    CGmChatWnd& chat = *d.m_pChatWnd;
    // Row 12 lies in the header, above the browser that starts at row 28; over the browser the
    // press would go to the page.
    MoveMouse({kChatAt.x + 100, kChatAt.y + 12});
    PressLeft();
    MoveMouse({kChatAt.x + 130, kChatAt.y + 20});
    // The window must end up moved by the whole way from the press, (150 - 100, 42 - 12) = (50,
    // 30), and the move in between must not be added on top.
    MoveMouse({kChatAt.x + 150, kChatAt.y + 42});
    ReleaseLeft();
    EXPECT_EQ(chat.GetScreenRect(), os::Rect::FromXYWH(kChatAt.x + 50, kChatAt.y + 30, 438, 413));
    MoveMouse({100, 100});
    EXPECT_EQ(chat.GetScreenRect().TopLeft(), (os::Point{kChatAt.x + 50, kChatAt.y + 30})) << "released";
    // The bottom right corner of the frame moves it too.
    const os::Rect now = chat.GetScreenRect();
    // Right and bottom are exclusive, so the last pixel of the corner is one less. That also
    // explains the result: from -1 to +40 is 41, and from -1 to +10 is 11.
    MoveMouse({now.right - 1, now.bottom - 1});
    PressLeft();
    MoveMouse({now.right + 40, now.bottom + 10});
    ReleaseLeft();
    EXPECT_EQ(chat.GetScreenRect(), now.Offset(41, 11));
    // Hidden, then reported elsewhere by the desktop: opened again where it was left.
    chat.Hide();
    chat.SetRect(os::Rect::FromXYWH(0, 0, 438, 413));
    d.ShowChatWindow();
    EXPECT_EQ(chat.GetScreenRect(), now.Offset(41, 11));
  });
}

TEST(GmChatWindow, PaintsItsBackgroundFrameAndCaption) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    ChatPageCalls(d, DISPID_GETGSNAME, {Variant::Bstr("客服小美")});
    d.ShowChatWindow();
    auto shot = Render(*d.m_pChatWnd);
    auto at = [&](int x, int y) { return shot->StraightPixelAt(x, y) & 0xFFFFFF; };
    const std::uint32_t frame = Argb(CGmChatWnd::kFrameLine);
    // The points lie on both pixels of the line on each side: 0 and 1, 436 and 437 across, 411 and
    // 412 down.
    for (auto [x, y] : {std::pair{0, 0}, {200, 1}, {437, 200}, {436, 5}, {1, 300}, {200, 412}, {300, 411}})
      EXPECT_EQ(at(x, y), frame) << x << "," << y;
    EXPECT_EQ(at(300, 2), Argb(CGmChatWnd::kBackground)) << "inside the frame line";
    EXPECT_EQ(at(200, 300), 0u) << "the empty browser is black";
    // Counts the pixels that differ from the background where the caption should be. A low limit
    // keeps the test independent of the exact shapes of the font.
    int caption = 0;
    for (int y = 10; y < 26; ++y)
      for (int x = 10; x < 120; ++x) caption += at(x, y) != Argb(CGmChatWnd::kBackground);
    EXPECT_GT(caption, 20) << "the name is written at (10, 10)";
  });
}

TEST(GmChatWindow, EnterInTheChatPageGoesToThePageAndClosesNothing) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    d.ShowChatWindow();
    CGmChatWnd& chat = *d.m_pChatWnd;
    // The key is passed on so that the page still gets it, and the window merely remembers that
    // Enter was pressed.
    EXPECT_EQ(chat.PreTranslateKeyDown(os::KeyEvent{os::vk::Return}), os::KeyRoute::PassOn) << "not taken";
    EXPECT_TRUE(chat.TakeEnterPressed());
    EXPECT_FALSE(chat.TakeEnterPressed()) << "looking clears it";
    // Key presses go to the focused window, so the chat browser needs the focus for this one to
    // pass through the chat window.
    chat.m_pBrowser->SetFocus();
    PressKey(os::KeyEvent{os::vk::Return});
    // The field is read directly, because TakeEnterPressed would clear it and hide whether the
    // game window had already done so.
    EXPECT_FALSE(chat.m_bEnterPressed) << "the game window read and cleared it";
    EXPECT_TRUE(chat.IsVisible());
    EXPECT_TRUE(d.IsModalRunning());
  });
}

TEST(GmChatWindow, TheGameWindowsCloseButtonDestroysItFirst) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [](CGameDialog& d) {
    d.ShowChatWindow();
    // Starts as true so that the test also fails if the question is never asked.
    bool chatDuringQuestion = true;
    OnMessageBox([&](const ShownMessageBox&) { chatDuringQuestion = d.m_pChatWnd != nullptr; });
    // The answer has to be set beforehand, since the question is asked and answered inside the
    // OnCommand call.
    SetMessageBoxAnswer(os::IDCANCEL);
    d.OnCommand(CGameDialog::kButtonIdBase + CGameDialog::kTypeClose);
    EXPECT_FALSE(chatDuringQuestion) << "gone before the question";
    EXPECT_FALSE(d.m_pChatWnd);
    EXPECT_TRUE(d.IsModalRunning()) << "cancelled: the game goes on without its chat window";
    // The game page's getGsName still shows the chat button; the chat button opens nothing.
    d.m_pCallback->Invoke(DISPID_GETGSNAME, Args({Variant::Bstr("小美")}));
    EXPECT_FALSE(d.m_bHideChatButton);
    d.OnCommand(CGameDialog::kButtonIdBase + CGameDialog::kTypeChat);
    // Only the game window is left: the chat button doesn't make a new chat window once the old
    // one is gone.
    EXPECT_EQ(TopLevelWindows().size(), 1u);
  });
}

}  // namespace
