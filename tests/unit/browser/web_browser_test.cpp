// The browser host: the hosting sequence's calls, the controller installed on every
// completed navigation, window.external through it, events to the owner by control id,
// and the black host around the page area.
#include <gtest/gtest.h>

#include "browser/game_dialog_callback.h"
#include "browser/web_browser_ex.h"
#include "os/offscreen.h"
#include "os/offscreen_browser.h"

namespace {

namespace off = os::offscreen;

// Drives a browser control inside a recording owner window and checks what reaches the page, the
// owner and the external object. The offscreen backend stands in for the page: tests fire
// navigations, completed documents, mouse buttons and script calls by hand and read back what was
// recorded. A completed document makes the connected controller apply its host flags, and a script
// call goes through that controller to the external object set on the browser. The recorders keep
// arrival order, so tests can compare whole lists.
struct RecordingExternal : ClientCall {
  std::vector<std::pair<DISPID, DispParams>> calls;
  // Only one name resolves. Invoke records whatever it is given, so a caller that went on after
  // this failure would show up in the list of calls.
  HRESULT GetIDsOfNames(const std::string& name, DISPID& id) override {
    if (name != "JsCallClient") return E_NOTIMPL;
    id = 100;
    return S_OK;
  }
  HRESULT Invoke(DISPID id, const DispParams& params) override {
    // Stores a copy of the arguments, so tests can inspect them after the call has returned.
    calls.emplace_back(id, params);
    return S_OK;
  }
};

struct Owner : os::Window, os::BrowserEvents {
  std::vector<std::string> events;
  // A byte that none of the test URLs contains, so nothing is cancelled until a test sets its own
  // text. An empty default would match every URL.
  std::string cancelContaining = "\x01";
  bool PreTranslatePageMouse(int id, const os::PageMouseEvent& e) override {
    events.push_back(std::to_string(id) + " mouse " + std::to_string(e.button));
    // True claims the button for the owner and keeps it from the page; only button 3 is claimed.
    return e.button == 3;
  }
  void OnBeforeNavigate2(int id, const std::string& url, bool& cancel) override {
    events.push_back(std::to_string(id) + " before " + url);
    // Assigned on every call, to true or false, so the answer never depends on the value the
    // caller passed in.
    cancel = url.find(cancelContaining) != std::string::npos;
  }
  void OnDocumentComplete(int id, const os::BrowserDocument& doc) override {
    events.push_back(std::to_string(id) + " complete " + (doc.top ? "top " : "frame ") + doc.url);
  }
};

// Each test gets a fresh owner window, but the browser is left uncreated so that a test can choose
// its own style, rectangle and control id. Members are destroyed in reverse order, so the browser
// goes before the window that owns it.
struct WebBrowserTest : ::testing::Test {
  void SetUp() override {
    off::Reset();
    ASSERT_TRUE(owner.CreateTopLevel(nullptr, {0, 0, 800, 600}));
    owner.Show();
  }
  // The game window's hosting sequence.
  void HostLikeTheGame(const std::string& url) {
    // The rectangle is given by its edges: from 10,20 to 410,320 makes a page of 400 by 300.
    ASSERT_TRUE(browser.Create("", 0x50001000, {10, 20, 410, 320}, &owner, 170, {true, "game"}));
    // A zero size hides the page only. The control itself stays visible and keeps its rectangle,
    // which the hidden page is laid out to.
    browser.put_Width(0);
    browser.put_Height(0);
    browser.SetRedraw(false);
    // This navigation starts before the external object and the controller are in place. Nothing
    // is lost, because the controller acts on completed documents and the tests deliver those
    // later.
    browser.Navigate("about:blank");
    browser.SetExternal(&external);
    browser.ConnectController();
    browser.put_Silent(true);
    browser.Navigate(url);
  }

  Owner owner;
  CWebBrowserEx browser;
  RecordingExternal external;
};

TEST_F(WebBrowserTest, HostingSequenceLeavesThePageHiddenUntilRevealed) {
  HostLikeTheGame("http://127.0.0.1:1/game");
  // Held by reference, so the checks after each resize below read the live record.
  const auto& record = off::RecordOf(browser);
  EXPECT_EQ(record.navigations, (std::vector<std::string>{"about:blank", "http://127.0.0.1:1/game"}));
  EXPECT_EQ(browser.GetPageSize(), (os::Size{0, 0}));
  EXPECT_EQ(record.silentCalls, (std::vector<bool>{true}));
  EXPECT_FALSE(browser.IsRedrawOn());
  EXPECT_EQ(browser.GetControlId(), 170);
  EXPECT_TRUE(browser.IsVisible());

  // Hidden, the page is laid out at the size it was created with: its scripts see it.
  EXPECT_EQ(browser.GetPageLayoutSize(), (os::Size{400, 300}));
  // Sizes and shown states are appended as they change, so the last entry is the current one.
  EXPECT_EQ(record.pageSizes.back(), (os::Size{400, 300}));
  EXPECT_FALSE(record.pageShown.back());

  // Resizing the host while hidden keeps the page hidden, laid out at the host's new
  // size, where it will be revealed; revealed, it follows the host.
  browser.SetRect({0, 0, 500, 400});
  EXPECT_EQ(browser.GetPageSize(), (os::Size{0, 0}));
  EXPECT_EQ(browser.GetPageLayoutSize(), (os::Size{500, 400}));
  EXPECT_FALSE(record.pageShown.back());
  browser.put_Width(300);
  EXPECT_EQ(browser.GetPageLayoutSize(), (os::Size{500, 400})) << "still hidden with one side set";
  browser.put_Height(200);
  // With both sides above zero the page is revealed at exactly 300 by 200, in place of the 500 by
  // 400 it was laid out at while hidden.
  EXPECT_EQ(browser.GetPageSize(), (os::Size{300, 200}));
  EXPECT_EQ(browser.GetPageLayoutSize(), (os::Size{300, 200}));
  EXPECT_TRUE(record.pageShown.back());
  browser.SetRect({0, 0, 640, 480});
  EXPECT_EQ(browser.GetPageSize(), (os::Size{640, 480}));
  EXPECT_EQ(record.pageSizes.back(), (os::Size{640, 480}));

  // Hidden again, it keeps the size it had when shown.
  browser.put_Width(0);
  browser.put_Height(0);
  EXPECT_EQ(browser.GetPageLayoutSize(), (os::Size{640, 480}));
  EXPECT_EQ(record.pageSizes.back(), (os::Size{640, 480}));
  EXPECT_FALSE(record.pageShown.back());
}

TEST_F(WebBrowserTest, HostIsBlackAndDrawsNothingWithRedrawOff) {
  HostLikeTheGame("http://127.0.0.1:1/game");
  auto shot = off::Render(owner);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->PixelAt(50, 50), 0u);  // redraw off: not even the black host
  browser.SetRedraw(true);
  shot = off::Render(owner);
  // Opaque black differs from the 0 of an unpainted pixel, which is how the test tells a drawn
  // host from no drawing at all. The point 50,50 lies inside the host's rectangle, and its page
  // still has zero size.
  EXPECT_EQ(shot->PixelAt(50, 50), 0xFF000000u);
  EXPECT_EQ(shot->PixelAt(5, 5), 0u);  // outside the host
}

TEST_F(WebBrowserTest, ControllerInstallsOnEveryCompletedNavigation) {
  HostLikeTheGame("http://127.0.0.1:1/game");
  // True means the page would show its default menu. Connecting the controller is not enough to
  // stop that; a document has to complete first.
  EXPECT_TRUE(off::RightClickPage(browser));  // nothing installed yet: the default menu
  off::CompleteDocument(off::MakeDocument(browser, 1, true, "about:blank"));
  EXPECT_FALSE(off::RightClickPage(browser));
  // A frame's completion counts as well as the top document's, so the flags are recorded twice,
  // once for each document.
  off::CompleteDocument(off::MakeDocument(browser, 2, false, "http://127.0.0.1:2/frame"));
  EXPECT_EQ(off::RecordOf(browser).hostFlags, (std::vector<unsigned>{0x0804000D, 0x0804000D}));
  EXPECT_EQ(browser.m_controller.GetHostInfo(), 0x0804000Du);
}

TEST_F(WebBrowserTest, ExternalCallsReachTheWindowsBridgeTyped) {
  HostLikeTheGame("http://127.0.0.1:1/game");
  const auto top = off::MakeDocument(browser, 1, true, "http://127.0.0.1:1/game");
  off::CompleteDocument(top);
  off::DeliverExternalCall(top, "JsCallClient",
                          {os::ScriptValue::String("6"), os::ScriptValue::Number(3), os::ScriptValue::Boolean(true)});
  // The lookup of this name fails, so Invoke must not run and the count below stays at one.
  off::DeliverExternalCall(top, "getGsName", {os::ScriptValue::String("x")});  // unknown to this object
  ASSERT_EQ(external.calls.size(), 1u);
  const DispParams& p = external.calls[0].second;
  EXPECT_EQ(external.calls[0].first, 100);
  ASSERT_EQ(p.cArgs(), 3u);
  // The slots are reversed: the string "6" is in slot 2, the number 3 in slot 1 and the boolean in
  // slot 0. Each keeps its own type instead of arriving as text.
  EXPECT_EQ(p.rgvarg[2].vt, VT_BSTR);
  EXPECT_EQ(p.rgvarg[1].vt, VT_I4);
  EXPECT_EQ(p.rgvarg[0].vt, VT_BOOL);
}

TEST_F(WebBrowserTest, WithoutExternalNothingIsCalled) {
  ASSERT_TRUE(browser.Create("", 0x50000000, {0, 0, 100, 100}, &owner, 150));
  browser.ConnectController();
  const auto top = off::MakeDocument(browser, 1, true, "http://127.0.0.1:1/login");
  off::CompleteDocument(top);
  ClientCall* out = nullptr;
  // A connected controller without an external object answers E_NOTIMPL, and the script call below
  // then ends quietly.
  EXPECT_EQ(browser.m_controller.GetExternal(out), E_NOTIMPL);
  off::DeliverExternalCall(top, "JsCallClient", {os::ScriptValue::String("1")});
  EXPECT_TRUE(external.calls.empty());
  // Setting the object after the controller was connected is enough; no second ConnectController
  // is needed.
  browser.SetExternal(&external);
  EXPECT_EQ(browser.m_controller.GetExternal(out), S_OK);
  EXPECT_EQ(out, &external);
}

TEST_F(WebBrowserTest, EventsGoToTheOwnerByControlId) {
  ASSERT_TRUE(browser.Create("", 0x50000000, {0, 0, 100, 100}, &owner, 150));
  owner.cancelContaining = "gameheader";
  // The result is the cancel flag the owner left: false for the login address, true for the one
  // that contains "gameheader".
  EXPECT_FALSE(off::FireBeforeNavigate2(browser, "http://127.0.0.1:1/login"));
  EXPECT_TRUE(off::FireBeforeNavigate2(browser, "http://127.0.0.1:1/gameheader?s=12&"));
  off::CompleteDocument(off::MakeDocument(browser, 4, false, "http://127.0.0.1:2/f"));
  off::CompleteDocument(off::MakeDocument(browser, 1, true, "http://127.0.0.1:1/login"));
  // The leading 150 is the control id given to Create, by which an owner with several browsers can
  // tell them apart. Frame and top completions are both passed on, in the order they were fired.
  EXPECT_EQ(owner.events, (std::vector<std::string>{"150 before http://127.0.0.1:1/login",
                                                    "150 before http://127.0.0.1:1/gameheader?s=12&",
                                                    "150 complete frame http://127.0.0.1:2/f",
                                                    "150 complete top http://127.0.0.1:1/login"}));
  // After both completions the control's document is the top one, with frame id 1, and not the
  // frame with id 4.
  EXPECT_EQ(browser.get_Document().url, "http://127.0.0.1:1/login");
  EXPECT_EQ(browser.get_Document().frameId, 1u);
}

TEST_F(WebBrowserTest, OwnerSeesPageButtonsFirst) {
  ASSERT_TRUE(browser.Create("", 0x50001000, {0, 0, 100, 100}, &owner, 170));
  // The result says whether the page still gets the button. The owner is told of both, lets button
  // 1 through and claims button 3.
  EXPECT_TRUE(off::PageMouse(browser, {1, true, false, {5, 5}, 0}));
  EXPECT_FALSE(off::PageMouse(browser, {3, true, false, {5, 5}, 0}));
  EXPECT_EQ(owner.events, (std::vector<std::string>{"170 mouse 1", "170 mouse 3"}));
}

TEST_F(WebBrowserTest, ListeningToAnotherBrowserEndsTheFirstSubscription) {
  ASSERT_TRUE(browser.Create("", 0x50000000, {0, 0, 100, 100}, &owner, 150));
  CWebBrowser other;
  ASSERT_TRUE(other.Create("", 0x50000000, {0, 0, 100, 100}, &owner, 151));
  browser.ConnectController();
  // The controller is a member of the first browser but now follows the second, so completing a
  // document in the first must set no flags there.
  browser.m_controller.Listen(&other);
  off::CompleteDocument(off::MakeDocument(browser, 1, true, "http://127.0.0.1:1/a"));
  EXPECT_TRUE(off::RecordOf(browser).hostFlags.empty());
  off::CompleteDocument(off::MakeDocument(other, 1, true, "http://127.0.0.1:1/b"));
  EXPECT_EQ(off::RecordOf(other).hostFlags.size(), 1u);
  // The second browser is a local and dies at the end of this test, before the fixture's browser
  // and its controller. Listening to nothing ends the subscription while both still exist.
  browser.m_controller.Listen(nullptr);
}

TEST_F(WebBrowserTest, CreateFailsWithoutAParent) {
  EXPECT_FALSE(browser.Create("", 0x50000000, {0, 0, 100, 100}, nullptr, 150));
  // Connecting needs a created control, so it fails as well once Create has failed.
  EXPECT_FALSE(browser.ConnectController());
}

}  // namespace
