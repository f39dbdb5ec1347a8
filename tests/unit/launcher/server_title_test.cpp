#include "launcher/server_title.h"

#include <gtest/gtest.h>

#include "repeat_text.h"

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

// The composed title holds 255 bytes counted in GB18030 (two a Chinese character), cut at
// a whole character.
TEST(ServerTitleLength, IsCutToWholeCharactersWithin255Gb18030Bytes) {
  struct Case {
    const char* name;
    std::string title;
    std::string composed;
  };
  const Case cases[] = {
      // 252 + " [" = 254 bytes; 双 would end at 256.
      {"ASCII title, 双 does not fit", std::string(252, 'a'), std::string(252, 'a') + " ["},
      {"ASCII title, 双 just fits", std::string(251, 'a'), std::string(251, 'a') + " [双"},
      // 120 characters (240 bytes) and " [双线12服]" (11 bytes): 251, all kept.
      {"a long Chinese title keeps its whole suffix", Repeat("神", 120), Repeat("神", 120) + " [双线12服]"},
      // 250 + " [" + 双 = 254 bytes; 线 would end at 256.
      {"a Chinese title cut inside the suffix", Repeat("神", 125), Repeat("神", 125) + " [双"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(launcher::ComposeServerTitle(c.title, "http://h/?s=12&", "s="), c.composed) << c.name;
  }
}

}  // namespace
