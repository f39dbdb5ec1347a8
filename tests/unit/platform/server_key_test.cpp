/*
 * Checks FindServerNumber with a table of game addresses: the number is the text from the first
 * "skey=" up to the next "&", and both marks must be there.
 */
#include "platform/server_key.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct ServerKeyCase {
  const char* szGameUrl;
  // std::nullopt means that no closed skey was found; an empty string means that skey was there
  // with nothing before its "&".
  std::optional<std::string> expected;
};

const ServerKeyCase kCases[] = {
    {"http://127.0.0.1:18080/game/play?uid=7&skey=123&t=9", "123"},
    {"http://127.0.0.1:18080/game/play?server=12&skey=12&uid=7", "12"},
    {"http://127.0.0.1:18080/game/play?uid=7&skey=123", std::nullopt},  // no "&" after it
    {"http://127.0.0.1:18080/game/play?skey=&uid=7", ""},               // server key "s"
    {"http://127.0.0.1:18080/game/play?xskey=5&uid=7", "5"},            // plain substring search
    {"http://127.0.0.1:18080/game/play?skey=1&skey=2&", "1"},           // first occurrence only
    {"http://127.0.0.1:18080/game/play?uid=7", std::nullopt},
    {"", std::nullopt},
};

TEST(ServerKeyTest, FindsTheNumberBetweenSkeyAndTheNextAmpersand) {
  for (const ServerKeyCase& c : kCases) {
    EXPECT_EQ(FindServerNumber(c.szGameUrl), c.expected) << c.szGameUrl;
  }
}

}  // namespace
