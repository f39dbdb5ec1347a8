// The game browser's completed documents and right clicks in the game page, on the
// offscreen layer.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "os/offscreen.h"
#include "os/offscreen_browser.h"

namespace {

using namespace os::offscreen;

constexpr const char* kNoPlatform = "http://127.0.0.1:9/api/platform";
// The path contains `/game/`, the `maxheader` that GameIni sets by default, so a completed top
// document with this address counts as the game page.
constexpr const char* kGameUrl = "http://127.0.0.1:9/game/play?server=12&skey=12&uid=7";
// 1010 is the 1040-high work area less the 30 of `htmlHeadHeight`.
const os::Size kPageArea{1920, 1010};  // the maximised window's page area: the screen less the top strip

// Completes each case's documents in order, then checks which one the window holds as its page and
// what that changed: the page size, redrawing and the reload button.
TEST(GamePageEvents, WhichCompletedDocumentsBecomeThePageAndRevealIt) {
  struct Step {
    std::uint64_t frame;
    bool top;
    const char* url;
  };
  struct Case {
    const char* what;
    const char* maxheader;
    std::vector<Step> steps;
    int attached;     // index of the step whose document is the page; -1: none
    bool attachTop;   // the page is the top document rather than the step's own
    bool sized;       // the page area got the created size
    bool redraw;
    bool reloadEnabled;
  };
  // An address containing `maxheader` attaches its own document, even from a frame, and also sizes
  // the page and enables reload. An address on 192.168.1 attaches the top document instead and
  // only turns redrawing on. An address that is neither changes nothing.
  const Case cases[] = {
      {"top address with maxheader", "/game/", {{1, true, kGameUrl}}, 0, false, true, true, true},
      {"a frame with maxheader in a top page without",
       "/game/",
       {{1, true, "http://127.0.0.1:9/framed"}, {2, false, "http://localhost:9/game/frame?x=1"}},
       1, false, true, true, true},
      {"192.168.1 without maxheader", "/game/", {{1, true, "http://192.168.1.20/play"}}, 0, true, false, true, false},
      {"a 192.168.1 frame attaches the top document",
       "/game/",
       {{1, true, "http://127.0.0.1:9/lobby"}, {3, false, "http://192.168.1.20/in"}},
       1, true, false, true, false},
      {"an empty maxheader takes every document", "", {{1, true, "about:blank"}}, 0, false, true, true, true},
      {"neither", "/game/", {{1, true, "http://127.0.0.1:9/lobby"}, {2, false, "about:blank"}}, -1, false, false,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This `maxheader` comes after the default one in [global] and replaces it, also when it is
    // empty.
    GameRun run(GameItems(GameIni(kNoPlatform, std::string("maxheader=") + c.maxheader + "\n")));
    run.Run(kGameUrl, [&](CGameDialog& d) {
      CWebBrowserEx& browser = *d.m_pBrowser;
      CxSkinButton* reload = d.FindButtonByType(CGameDialog::kTypeReload);
      ASSERT_NE(reload, nullptr);
      // Disabled beforehand, so an enabled button at the end can only come from the completed
      // documents.
      reload->Enable(false);
      std::vector<os::BrowserDocument> documents;
      for (const Step& s : c.steps) {
        documents.push_back(MakeDocument(browser, s.frame, s.top, s.url));
        CompleteDocument(documents.back());
      }
      if (c.attached < 0) {
        EXPECT_FALSE(d.m_page.m_document.has_value());
      } else {
        ASSERT_TRUE(d.m_page.m_document.has_value());
        // The top document is fetched after all steps have run. In the 192.168.1 frame case it
        // must be the lobby page rather than the frame that triggered the attachment.
        const os::BrowserDocument wanted = c.attachTop ? browser.get_Document() : documents[c.attached];
        EXPECT_EQ(*d.m_page.m_document, wanted);
        if (c.attachTop) {
          EXPECT_TRUE(d.m_page.m_document->top);
        }
      }
      EXPECT_EQ(browser.GetPageSize(), c.sized ? kPageArea : (os::Size{0, 0}));
      EXPECT_EQ(browser.IsRedrawOn(), c.redraw);
      EXPECT_EQ(reload->IsEnabled(), c.reloadEnabled);
    });
  }
}

// The page's clientCallJs and isReady calls, as "name:arg,arg".
std::vector<std::string> PageCalls(const CWebBrowserEx& browser) {
  // A call without arguments keeps its colon, so isReady shows up as "isReady:".
  std::vector<std::string> calls;
  for (const auto& call : RecordOf(browser).scriptCalls) {
    std::string text = call.name + ":";
    for (std::size_t i = 0; i < call.args.size(); ++i) text += (i ? "," : "") + call.args[i];
    calls.push_back(text);
  }
  return calls;
}

// The first argument of clientCallJs is 2 for a press and 3 for a release, followed by x, y and
// the flags. In normal mode the client point (108, 80) loses the 8-wide left edge and the 30-high
// strip and arrives as (100, 50). Maximised, only the strip is taken off, so (500, 40) becomes
// (500, 10); full screen takes off nothing.
TEST(GameRightClick, ThePageGetsTheClickFromItsOwnTopLeftInEachMode) {
  enum Mode { kMaximised, kNormal, kFullScreen };
  struct Case {
    const char* what;
    Mode mode;
    os::Point screen;  // relative to the window's top-left, except in full screen
    bool down;
    unsigned flags;
    std::vector<std::string> calls;
  };
  // Maximised at (0, 0); normal at (560, 220); the top strip is 30 high, the left edge 8.
  const Case cases[] = {
      {"maximised, 10 below the strip", kMaximised, {500, 30 + 10}, true, 0,
       {"clientCallJs:2,500,10,0", "isReady:"}},
      {"maximised, on the strip's last row", kMaximised, {500, 30 - 1}, true, 0, {}},
      {"maximised, up with Shift", kMaximised, {7, 30}, false, os::mk::Shift, {"clientCallJs:3,7,0,1", "isReady:"}},
      {"normal, inside the left edge", kNormal, {8 + 100, 30 + 50}, true, 0, {"clientCallJs:2,100,50,0", "isReady:"}},
      {"full screen, unchanged", kFullScreen, {300, 200}, true, 0, {"clientCallJs:2,300,200,0", "isReady:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun run(GameItems(GameIni(kNoPlatform)));
    run.Run(kGameUrl, [&](CGameDialog& d) {
      if (c.mode == kNormal) d.RestoreWindow();
      if (c.mode == kFullScreen) d.EnterFullScreen();
      CWebBrowserEx& browser = *d.m_pBrowser;
      // Both page functions are given an Ok answer, so a click on the page runs through
      // clientCallJs and on to isReady.
      auto ok = [](const std::vector<std::string>&) { return os::ScriptCallResult{os::ScriptCallStatus::Ok, {}}; };
      CompleteDocument(MakeDocument(browser, 1, true, kGameUrl), {{"clientCallJs", ok}, {"isReady", ok}});
      // Drops whatever was recorded while the page loaded, so the list compared below holds only
      // the click's own calls.
      ClearRecord(browser);
      // Full-screen points are already screen points; in the other modes the window's place is
      // added, so (108, 80) in normal mode is sent as (668, 300).
      const os::Point origin = c.mode == kFullScreen ? os::Point{0, 0} : d.GetScreenRect().TopLeft();
      os::PageMouseEvent event;
      event.button = 3;
      event.down = c.down;
      event.screen = {origin.x + c.screen.x, origin.y + c.screen.y};
      event.flags = c.flags;
      // This holds on the top strip as well, where the click is withheld from the page although no
      // script call is made.
      EXPECT_FALSE(PageMouse(browser, event)) << "the page never gets the right button";
      EXPECT_EQ(PageCalls(browser), c.calls);
    });
  }
}

// The counterpart of the right-click test: for buttons 1 and 2 PageMouse returns true, so the page
// handles them itself and no script call is made on their behalf.
TEST(GameRightClick, OtherButtonsReachThePageUntouched) {
  GameRun run(GameItems(GameIni(kNoPlatform)));
  run.Run(kGameUrl, [&](CGameDialog& d) {
    CWebBrowserEx& browser = *d.m_pBrowser;
    CompleteDocument(MakeDocument(browser, 1, true, kGameUrl));
    ClearRecord(browser);
    for (int button : {1, 2}) {
      os::PageMouseEvent event;
      event.button = button;
      event.screen = {500, 500};
      EXPECT_TRUE(PageMouse(browser, event)) << "button " << button;
    }
    EXPECT_TRUE(RecordOf(browser).scriptCalls.empty());
  });
}

}  // namespace
