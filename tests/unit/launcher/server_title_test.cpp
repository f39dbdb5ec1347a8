#include "launcher/server_title.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
  const char* url;
  const char* header;
  const char* expected;  // what follows the configured title
};

class ServerTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(ServerTitle, AppendsTheServerOfTheGameAddress) {
  const TitleCase& c = GetParam();
  EXPECT_EQ(launcher::ComposeServerTitle("神龙", c.url, c.header), std::string("神龙") + c.expected) << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ServerTitle,
    testing::Values(TitleCase{"http://h/play?a=1&server=12&skey=x", "server=", " [双线12服]"},
                    TitleCase{"http://h/play?server=0012&k", "server=", " [双线0012服]"},
                    TitleCase{"http://h/play?server=80012&k", "server=", " [不删档12服]"},
                    TitleCase{"http://h/play?server=80105&k", "server=", " [不删档105服]"},
                    TitleCase{"http://h/play?server=80000&k", "server=", " [不删档服]"},
                    TitleCase{"http://h/play?server=81234&k", "server=", " [不删档234服]"},
                    TitleCase{"http://h/play?server=8000&k", "server=", " [双线8000服]"},
                    // Fewer than five characters above 8000: the third and fourth only.
                    TitleCase{"http://h/play?server=9001&k", "server=", " [不删档1服]"},
                    TitleCase{"http://h/play?server=9100&k", "server=", " [不删档服]"},
                    TitleCase{"http://h/play?server=9120&k", "server=", " [不删档20服]"},
                    // Only the third to fifth characters count.
                    TitleCase{"http://h/play?server=800123&k", "server=", " [不删档12服]"},
                    // The first occurrence of the header, the first "&" after it.
                    TitleCase{"http://h/play?server=7&x=server=9&k", "server=", " [双线7服]"},
                    // Text that is not a number reads as 0.
                    TitleCase{"http://h/play?server=abc&k", "server=", " [双线abc服]"},
                    TitleCase{"http://h/play?server=&k", "server=", " [双线服]"},
                    // An "&" inside the header does not end the number.
                    TitleCase{"http://h/play?x=1&sid=12&k", "&sid=", " [双线12服]"},
                    // No "&" after the number, no header in the address, no header.
                    TitleCase{"http://h/play?server=12", "server=", ""},
                    TitleCase{"http://h/play?id=12&k", "server=", ""},
                    TitleCase{"http://h/play?server=12&k", "", ""}));

TEST(ServerTitleLength, IsCutToWholeCharactersWithin255Bytes) {
  const std::string title(251, 'a');
  const std::string composed = launcher::ComposeServerTitle(title, "http://h/?s=12&", "s=");
  EXPECT_EQ(composed, title + " [");  // the next byte would split "双"
  EXPECT_EQ(launcher::CutUtf8("ab双", 3), "ab");
  EXPECT_EQ(launcher::CutUtf8("ab双", 5), "ab双");
}

}  // namespace
