// Calls into the attached document: the comma split, the errors kept, and that a call
// reaches exactly the document that was attached.
#include <gtest/gtest.h>

#include "browser/web_browser.h"
#include "browser/web_page.h"
#include "os/application.h"
#include "os/offscreen.h"
#include "os/offscreen_browser.h"

namespace {

using os::ScriptCallResult;
using os::ScriptCallStatus;
namespace off = os::offscreen;

// Sends script calls to a page object attached to one frame, with lambdas playing the frame's
// functions, and checks the arguments, the errors and the document reached. InvokeScript's result
// tells only whether the call was sent; the page's answer, with any error it brings, arrives when
// pending events are processed. Tests therefore pump events before they read a late error, while
// the recorded calls can be read at once. Functions are loaded for one particular document, which
// lets a test replace that document under the same frame id.
struct WebPageTest : ::testing::Test {
  void SetUp() override {
    off::Reset();
    ASSERT_TRUE(parent.CreateTopLevel(nullptr, {0, 0, 800, 600}));
    ASSERT_TRUE(browser.Create("", WS_CHILD | WS_VISIBLE, {0, 0, 800, 600}, &parent, 170, {true, "game"}));
    frame = off::MakeDocument(browser, 7, false, "http://127.0.0.1:2/game.html");
    // The name "missing" is deliberately not loaded, so calling it gives the unknown-name error,
    // while "fails" is found and then throws.
    off::LoadDocument(frame, {{"clientCallJs", Ok()}, {"isReady", Ok()},
                              {"fails", [](const auto&) { return ScriptCallResult{ScriptCallStatus::Threw, "boom"}; }}});
  }
  static off::PageFunction Ok() {
    return [](const std::vector<std::string>&) { return ScriptCallResult{ScriptCallStatus::Ok, {}}; };
  }
  const std::vector<off::BrowserScriptCall>& Calls() { return off::RecordOf(browser).scriptCalls; }

  os::Window parent;
  CWebBrowser browser;
  CWebPage page;
  os::BrowserDocument frame;
};

TEST_F(WebPageTest, WithoutADocumentEveryCallFails) {
  EXPECT_FALSE(page.InvokeScript("isReady", nullptr));
  // This error is set at once, without pumping events, because nothing was sent.
  EXPECT_EQ(page.m_lastError, "JSCall Error:\nNULL pointer");
  EXPECT_TRUE(Calls().empty());
}

TEST_F(WebPageTest, AttachingNoDocumentKeepsTheOldOne) {
  ASSERT_TRUE(page.AttachDocument(frame));
  // An empty document is refused and reported, but the earlier attachment stays usable, as the
  // call below shows.
  EXPECT_FALSE(page.AttachDocument(os::BrowserDocument{}));
  EXPECT_EQ(page.m_lastError, "JSCall Error:\nNULL pointer");
  EXPECT_TRUE(page.InvokeScript("isReady", nullptr));
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].document, frame);
}

TEST_F(WebPageTest, FailuresAndTheErrorKept) {
  ASSERT_TRUE(page.AttachDocument(frame));
  // Sent: the page answers later, through the event pump, as the real browser does.
  EXPECT_TRUE(page.InvokeScript("missing", "1"));
  EXPECT_EQ(page.m_lastError, "");
  os::ProcessPendingEvents();
  EXPECT_EQ(page.m_lastError, "JSCall Error:\nUnknown name.");
  // Without this the old unknown-name error would remain, and the last check could not show that a
  // throw adds none.
  page.m_lastError.clear();
  EXPECT_TRUE(page.InvokeScript("fails", "1"));
  os::ProcessPendingEvents();
  EXPECT_EQ(page.m_lastError, "");  // a throwing function leaves the error as it was
}

TEST_F(WebPageTest, ArgumentTextSplitsAtCommas) {
  ASSERT_TRUE(page.AttachDocument(frame));
  const struct {
    const char* text;
    std::vector<std::string> args;
  } cases[] = {
      {nullptr, {}},
      {"", {}},
      {",,", {}},
      {",,a", {"a"}},
      {"a,,b", {"a", "b"}},
      {"2,10,20,0", {"2", "10", "20", "0"}},
      {" a , b", {" a ", " b"}},
      {"1,2,3,4,5,6,7,8,9", {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {",1,,2,,3,,4,,5,,6,,7,,8,,9,", {"1", "2", "3", "4", "5", "6", "7", "8"}},
  };
  // Runs of commas count as one separator, and commas at either end add nothing, so no empty
  // argument is ever passed. Spaces are kept. At most eight arguments go through:
  // "1,2,3,4,5,6,7,8,9" loses its 9.
  for (const auto& c : cases) {
    // Each row expects exactly one recorded call, so the previous row's call has to go first.
    off::ClearRecord(browser);
    EXPECT_TRUE(page.InvokeScript("clientCallJs", c.text)) << (c.text ? c.text : "(none)");
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].args, c.args) << (c.text ? c.text : "(none)");
  }
}

TEST_F(WebPageTest, IsReadyAfterFourArgumentsPassesNone) {
  ASSERT_TRUE(page.AttachDocument(frame));
  EXPECT_TRUE(page.InvokeScript("clientCallJs", "2,120,45,0"));
  // The text "2,120,45,0" fills slots 0 to 3 with 0, 45, 120 and 2.
  EXPECT_EQ(page.m_args[0].bstrVal, "0");  // reversed slots
  EXPECT_EQ(page.m_args[3].bstrVal, "2");
  // The slots belong to the page object and outlive a call. They must be emptied here, or isReady
  // would receive the four values of the call before it.
  EXPECT_TRUE(page.InvokeScript("isReady", nullptr));
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[1].name, "isReady");
  EXPECT_TRUE(Calls()[1].args.empty());
  EXPECT_EQ(page.m_args[0].vt, VT_EMPTY);
}

TEST_F(WebPageTest, CallsReachOnlyTheAttachedDocument) {
  ASSERT_TRUE(page.AttachDocument(frame));
  // The frame has moved on to another address: the old document is gone.
  off::LoadDocument(off::MakeDocument(browser, 7, false, "http://127.0.0.1:3/ad.html"), {{"isReady", Ok()}});
  // The new document has the same browser and frame id 7 and even offers isReady, but its address
  // differs. The call is still sent, finds no target and must not land in the new page.
  EXPECT_TRUE(page.InvokeScript("isReady", nullptr));
  os::ProcessPendingEvents();
  EXPECT_EQ(page.m_lastError, "JSCall Error:\nUnknown name.");
  EXPECT_TRUE(Calls().empty());
}

TEST_F(WebPageTest, CallClientJsComposesCodeAndValues) {
  ASSERT_TRUE(page.AttachDocument(frame));
  // A null format sends the code alone.
  page.CallClientJs(7, nullptr);
  // The code goes in front of the formatted values, and the commas in the format split them, so
  // the page gets four arguments.
  page.CallClientJs(2, "%d,%d,%d", 10, 20, 1);
  // The formatted values are cut at 63 characters: 63 of the 100 arrive, and the code is not part
  // of that count.
  page.CallClientJs(3, "%s", std::string(100, 'x').c_str());
  ASSERT_EQ(Calls().size(), 3u);
  EXPECT_EQ(Calls()[0].name, "clientCallJs");
  EXPECT_EQ(Calls()[0].args, (std::vector<std::string>{"7"}));
  EXPECT_EQ(Calls()[1].args, (std::vector<std::string>{"2", "10", "20", "1"}));
  EXPECT_EQ(Calls()[2].args, (std::vector<std::string>{"3", std::string(63, 'x')}));
}

}  // namespace
