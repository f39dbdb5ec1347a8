// Leaving pages: when the pages of closed browsers have left (unloaded, their requests
// answered, a cancelled one given its time to go out), the end of the run's wait, and
// the browser handing its page over as it closes.
#include "browser/leaving_pages.h"

#include <gtest/gtest.h>

#include "browser/web_browser.h"
#include "os/application.h"
#include "os/offscreen.h"
#include "os/offscreen_browser.h"

namespace {

namespace off = os::offscreen;

// The test plays the page's events through Change, and LeavingPages sees them through the watcher.
// Ownership moves to LeavingPages with Take, so a reference kept by a test is valid only until the
// page is let go.
class FakePage : public os::LeavingPage {
 public:
  explicit FakePage(bool* gone = nullptr) : m_gone(gone) {}
  ~FakePage() override {
    // The flag lies outside the page, so a test can still read it after the page has been
    // destroyed.
    if (m_gone) *m_gone = true;
  }
  bool HasUnloaded() const override { return unloaded; }
  int RequestsOnTheirWay() const override { return requests; }
  void Watch(std::function<void(os::LeavingChange)> watcher) override { m_watcher = std::move(watcher); }

  void Change(os::LeavingChange change) {
    using C = os::LeavingChange;
    if (change == C::Unloaded) unloaded = true;
    if (change == C::RequestStarted) ++requests;
    // A cancelled request lowers the count just as an answered one does. Only the change passed to
    // the watcher tells them apart, and the extra sending time depends on it.
    if (change == C::RequestAnswered || change == C::RequestCancelled) --requests;
    // Called after the fields are updated, so a watcher that queries the page sees the new state.
    if (m_watcher) m_watcher(change);
  }

  bool unloaded = false;
  int requests = 0;

 private:
  bool* m_gone;
  std::function<void(os::LeavingChange)> m_watcher;
};

struct LeavingPagesTest : ::testing::Test {
  void SetUp() override { off::Reset(); }
  FakePage& Add() {
    auto page = std::make_unique<FakePage>();
    // Taken before the move, because the pointer is empty once Take has the page.
    FakePage& kept = *page;
    pages.Take(std::move(page));
    return kept;
  }
  LeavingPages pages;
};

using C = os::LeavingChange;

TEST_F(LeavingPagesTest, APageHasLeftOnceUnloadedWithEveryRequestAnswered) {
  struct Case {
    const char* name;
    std::vector<C> changes;
    bool left;
  };
  // Both conditions are needed: no open requests is not enough while the page is still unloading.
  // In the last case the page is unloaded with a count of 0 but stays, because the cancelled
  // request has not yet had its sending time.
  const Case cases[] = {
      {"still unloading", {}, false},
      {"unloaded, nothing sent", {C::Unloaded}, true},
      {"a request on its way", {C::RequestStarted, C::Unloaded}, false},
      {"its request answered", {C::RequestStarted, C::Unloaded, C::RequestAnswered}, true},
      {"answered before the unload's end", {C::RequestStarted, C::RequestAnswered}, false},
      {"a request cancelled by the page", {C::RequestStarted, C::Unloaded, C::RequestCancelled}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh set for each case, so a page that has not left cannot hold back the next one's
    // result.
    LeavingPages one;
    auto page = std::make_unique<FakePage>();
    FakePage& fake = *page;
    one.Take(std::move(page));
    for (const C change : c.changes) fake.Change(change);
    EXPECT_EQ(one.HaveLeft(), c.left);
  }
}

TEST_F(LeavingPagesTest, ACancelledRequestHoldsItsPageForTheTimeToSendIt) {
  FakePage& page = Add();
  page.Change(C::RequestStarted);
  page.Change(C::Unloaded);
  off::AdvanceTime(LeavingPages::kSendMs);  // long before the cancel: no allowance yet
  page.Change(C::RequestCancelled);
  // The time counts from the cancel, so what passed before it earns nothing; one millisecond short
  // must still hold the page.
  off::AdvanceTime(LeavingPages::kSendMs - 1);
  EXPECT_FALSE(pages.HaveLeft());
  off::AdvanceTime(1);
  EXPECT_TRUE(pages.HaveLeft());
  // A second cancelled request starts the time over.
  FakePage& other = Add();
  other.Change(C::Unloaded);
  other.Change(C::RequestStarted);
  other.Change(C::RequestCancelled);
  off::AdvanceTime(LeavingPages::kSendMs / 2);
  other.Change(C::RequestStarted);
  other.Change(C::RequestCancelled);
  // At least kSendMs has now passed since the first cancel, the added 1 making up for a half that
  // was rounded down. Only about half has passed since the second, so the page is still held.
  off::AdvanceTime(LeavingPages::kSendMs / 2 + 1);
  EXPECT_FALSE(pages.HaveLeft());
  off::AdvanceTime(LeavingPages::kSendMs / 2);
  EXPECT_TRUE(pages.HaveLeft());
}

TEST_F(LeavingPagesTest, EveryPageMustHaveLeftAndThoseThatHaveAreLetGo) {
  bool firstGone = false;
  auto first = std::make_unique<FakePage>(&firstGone);
  FakePage& a = *first;
  pages.Take(std::move(first));
  FakePage& b = Add();
  a.Change(C::Unloaded);
  EXPECT_FALSE(pages.HaveLeft()) << "the second is still unloading";
  // Letting go waits for the loop because the watcher is called from inside the page's own Change,
  // where destroying the page would pull the object from under the running call. Afterwards the
  // reference a is no longer valid.
  os::ProcessPendingEvents();
  EXPECT_TRUE(firstGone) << "a page that has left is let go from the main loop";
  EXPECT_EQ(pages.Count(), 1u);
  b.Change(C::Unloaded);
  EXPECT_TRUE(pages.HaveLeft());
}

TEST_F(LeavingPagesTest, FinishWaitsOnlyForPagesStillLeavingAndLetsTheRestGo) {
  bool loopRan = false;
  // Serves only as a detector: Finish must return without entering a nested loop when each page
  // has already left.
  off::OnNestedLoop([&] { loopRan = true; });
  Add().Change(C::Unloaded);
  pages.Finish();
  EXPECT_FALSE(loopRan) << "nothing to wait for";

  bool gone = false;
  auto stuck = std::make_unique<FakePage>(&gone);
  // This page never reports Unloaded, so only the time bound can end the wait.
  pages.Take(std::move(stuck));
  // Finish blocks in its loop, so the clock has to be moved on from within it.
  off::OnNestedLoop([&] {
    loopRan = true;
    off::AdvanceTime(LeavingPages::kBoundMs - 1);  // an unload handler that never ends
    EXPECT_FALSE(off::NestedLoopAskedToQuit()) << "still waiting just before the bound";
    off::AdvanceTime(1);
    EXPECT_TRUE(off::NestedLoopAskedToQuit()) << "the wait ends at the bound";
    EXPECT_FALSE(gone) << "kept while the end of the run waits";
  });
  pages.Finish();
  EXPECT_TRUE(loopRan);
  EXPECT_TRUE(gone) << "past the bound the page goes as it is";
  EXPECT_EQ(pages.Count(), 0u);
}

// A plain window is enough as the parent whose destruction closes the browser.
struct Owner : os::Window {};

TEST_F(LeavingPagesTest, AClosingBrowserHandsItsPageOverOnlyWhenAskedToAndOnlyAPageOfItsOwn) {
  struct Case {
    const char* name;
    bool leaveOnClose;
    std::vector<std::string> navigations;
    bool closeByParent;
    int handedOver;
  };
  // A page is handed over only if LeaveOnClose was called and something other than about:blank was
  // shown. A blank start followed by a real page counts, as the first case shows.
  const Case cases[] = {
      {"a game page, its window closed", true, {"about:blank", "http://game/"}, true, 1},
      {"a game page, the browser itself destroyed", true, {"http://game/"}, false, 1},
      {"a browser that does not leave on close", false, {"http://game/"}, true, 0},
      {"nothing but about:blank shown", true, {"about:blank"}, true, 0},
      {"nothing shown at all", true, {}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    off::Reset();
    // Declared before the owner and the browser so that it outlives both and can receive the page
    // however they close.
    LeavingPages leaving;
    Owner owner;
    ASSERT_TRUE(owner.CreateTopLevel(nullptr, {0, 0, 800, 600}));
    auto browser = std::make_unique<CWebBrowser>();
    ASSERT_TRUE(browser->Create("", 0x50000000, {0, 0, 400, 300}, &owner, 170));
    if (c.leaveOnClose) browser->LeaveOnClose(leaving);
    for (const std::string& url : c.navigations) browser->Navigate(url);
    // The two ways of closing: destroying the parent leaves the browser object alive until the end
    // of the pass, while reset destroys the object itself. The count is read before that later
    // destruction, so the parent's closing alone must have done the handover.
    if (c.closeByParent) owner.Destroy();
    else browser.reset();
    EXPECT_EQ(leaving.Count(), static_cast<std::size_t>(c.handedOver));
  }
}

}  // namespace
