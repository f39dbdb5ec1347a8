// Which links the desktop opener accepts: absolute http and https addresses, and web
// hosts written without their scheme (opened as http).
#include <gtest/gtest.h>

#include <string>

#include "os/offscreen.h"
#include "os/open_uri.h"

namespace {

// One link and the verdict expected for it. The same flag gives the expected check result, the
// expected open result and the expected count of opened addresses.
struct AddressCase {
  const char* text;
  bool accepted;
};

class WebAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, IsAcceptedOnlyWhenAbsoluteHttpOrHttps) {
  // The record of opened addresses outlives a case, so it is emptied first. With an earlier
  // accepted link left in it, the count below would be 2 instead of 1.
  os::offscreen::Reset();
  const AddressCase& c = GetParam();
  EXPECT_EQ(os::IsWebAddress(c.text), c.accepted);
  // The opener is called whatever the check said, so a refusal has to come from OpenUri itself.
  EXPECT_EQ(os::OpenUri(c.text), c.accepted);
  EXPECT_EQ(os::offscreen::OpenedUris().size(), c.accepted ? 1u : 0u) << "refused addresses never reach the desktop";
}

INSTANTIATE_TEST_SUITE_P(
    Links, WebAddress,
    testing::Values(AddressCase{"http://example.com", true}, AddressCase{"https://example.com/a/b?c=1&d=2#top", true},
                    AddressCase{"HTTPS://EXAMPLE.COM/", true}, AddressCase{"http://127.0.0.1:18080/pay", true},
                    AddressCase{"http://user@example.com/", true}, AddressCase{"http://[::1]:8080/", true},
                    AddressCase{"http://例子.测试/页", true}, AddressCase{"http://a.example/q?x=%20y", true},
                    AddressCase{"", false}, AddressCase{"_blank", false}, AddressCase{"file:///etc/passwd", false},
                    AddressCase{"/usr/bin/xterm", false}, AddressCase{"xterm", false},
                    AddressCase{"javascript:alert(1)", false}, AddressCase{"data:text/html,hi", false},
                    AddressCase{"ftp://example.com/", false}, AddressCase{"httpx://example.com/", false},
                    AddressCase{"http:example.com", false}, AddressCase{"http:/example.com", false},
                    AddressCase{"http://", false}, AddressCase{"http:///etc/passwd", false},
                    AddressCase{"http://:80/", false}, AddressCase{"http://example.com:port/", false},
                    AddressCase{"http://exa mple.com/", false}, AddressCase{"http://example.com/a b", false},
                    AddressCase{"http://example.com/\n--flag", false}, AddressCase{" http://example.com/", false},
                    AddressCase{"http://ex<ample.com/", false}, AddressCase{"C:\\Windows\\notepad.exe", false}));

TEST(WebAddressOf, AWebHostWithoutItsSchemeOpensAsHttp) {
  struct Case {
    const char* link;
    const char* opened;  // "" when nothing opens
  };
  const Case cases[] = {
      {"www.example.com", "http://www.example.com"},
      {"example.com/pay", "http://example.com/pay"},
      {"example.com/pay?server=12", "http://example.com/pay?server=12"},
      {"http://x", "http://x"},
      {"HTTPS://example.com/", "HTTPS://example.com/"},
      {"_blank", ""},
      {"javascript:x", ""},
      {"file:///etc/passwd", ""},
      {"/usr/bin/xterm", ""},
      {"xterm", ""},
      {".example.com", ""},
      {"example.123/x", ""},
      {"example.com/a b", ""},
      {"C:\\Windows\\notepad.exe", ""},
      {"localhost:8080/x", ""},
  };
  for (const Case& c : cases) {
    os::offscreen::Reset();
    EXPECT_EQ(os::WebAddressOf(c.link), c.opened) << c.link;
    EXPECT_EQ(os::OpenUri(c.link), *c.opened != '\0') << c.link;
    if (*c.opened) {
      // This has to stop the test on failure, because the next line reads the first entry.
      ASSERT_EQ(os::offscreen::OpenedUris().size(), 1u) << c.link;
      EXPECT_EQ(os::offscreen::OpenedUris()[0], c.opened);
    }
  }
}

}  // namespace
