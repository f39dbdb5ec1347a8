// The client's own page for a failed load, and how often a failed page reloads itself.
#include "browser/load_failure_page.h"

#include <gtest/gtest.h>

#include "browser/retry_budget.h"

namespace {

TEST(LoadFailurePageTest, ShowsTheReasonTheAddressAndARetryLink) {
  // The & in the address must come out as &amp; inside the link's href, or the browser could read
  // it as the start of a character reference.
  const std::string page = LoadFailurePage("http://127.0.0.1:9/login?a=1&b=2", os::LoadFailure::Refused);
  EXPECT_NE(page.find(LoadFailureText(os::LoadFailure::Refused)), std::string::npos);
  EXPECT_NE(page.find("无法连接到服务器"), std::string::npos);
  EXPECT_NE(page.find("<a id=\"retry\" href=\"http://127.0.0.1:9/login?a=1&amp;b=2\">"), std::string::npos);
}

TEST(LoadFailurePageTest, AddressIsEscapedAndOnlyWebAddressesGetALink) {
  // The quote would end the href attribute and the bracket its tag, letting the rest act as
  // markup.
  const std::string hostile = "http://x/\"><script>alert(1)</script>";
  const std::string page = LoadFailurePage(hostile, os::LoadFailure::Other);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(page.find("&quot;&gt;&lt;script&gt;"), std::string::npos);
  // For these the page is still built, only without the retry link.
  for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", ""}) {
    EXPECT_EQ(LoadFailurePage(address, os::LoadFailure::Other).find("id=\"retry\""), std::string::npos) << address;
  }
}

TEST(LoadFailurePageTest, EachReasonHasItsOwnText) {
  const os::LoadFailure all[] = {os::LoadFailure::Refused, os::LoadFailure::NotFound, os::LoadFailure::TimedOut,
                                 os::LoadFailure::Certificate, os::LoadFailure::Other};
  for (const os::LoadFailure a : all) {
    for (const os::LoadFailure b : all) {
      if (a != b) {
        // Compares the characters, not the pointers. A new reason has to be added to the list
        // above to be covered.
        EXPECT_STRNE(LoadFailureText(a), LoadFailureText(b));
      }
    }
  }
}

TEST(RetryBudgetTest, OneRetryThenNoneUntilTheWindowHasPassed) {
  RetryBudget budget;
  EXPECT_TRUE(budget.Take(100));
  EXPECT_FALSE(budget.Take(101));
  // A refused try does not start the window over: this one comes a second before the end, and the
  // next still succeeds. That success opens a new window, so the last try is refused.
  EXPECT_FALSE(budget.Take(100 + RetryBudget::kWindowSeconds - 1));
  EXPECT_TRUE(budget.Take(100 + RetryBudget::kWindowSeconds));
  EXPECT_FALSE(budget.Take(100 + RetryBudget::kWindowSeconds + 5));
}

}  // namespace
