// Replies of a hostile or broken web platform: what the transport and the three requests
// make of bodies too deep or too long to read, and of redirects where they must not go.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/http_get.h"
#include "platform/platform_requests.h"
#include "platform/reply_reader.h"
#include "platform_server_fixture.h"

namespace {

constexpr const char* kFailure = "访问用户名url失败";
constexpr const char* kGoodBody = R"({"errno":"0","servername":"S","data":{"user_name":"U","gsurl":"G"}})";

// The reply every reader accepts, followed by `depth` nested arrays.
std::string DeepBody(int depth) {
  return std::string(R"({"errno":"0","servername":"S","data":{"user_name":"U","gsurl":"G"},"pad":)") +
         std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST(HostileReplyReaderTest, ABodyTooDeepToParseGivesNoResultInEveryReader) {
  // 1001 levels is 2 KB; the reader's limit is 1000.
  for (const int depth : {1001, 5000, 100000}) {
    const std::string body = DeepBody(depth);
    EXPECT_FALSE(ReadUserName(body)) << depth;
    EXPECT_FALSE(ReadServerName(body)) << depth;
    EXPECT_FALSE(ReadGsUrl(body)) << depth;
  }
  // Nesting the reader accepts still reads.
  EXPECT_EQ(ReadUserName(DeepBody(100)), "U");
  EXPECT_EQ(ReadServerName(DeepBody(100)), "S");
  EXPECT_EQ(ReadGsUrl(DeepBody(100)), "G");
}

class HostileReplyTest : public PlatformServerTest {
 protected:
  static std::string Route(const std::string& tail) { return Base() + "/test/" + tail + "/"; }
};

struct TransportCase {
  const char* szName;
  std::string path;  // on the loopback platform
  bool bOk;
  const char* szFailure;  // expected failure text; none: the transport's own message
};

const std::string kTooLargeBody = std::to_string(kMaxReplyBytes + 1);

const std::vector<TransportCase> kTransportCases = {
    {"body of exactly the cap", "/test/big/" + std::to_string(kMaxReplyBytes) + "/", true, nullptr},
    {"declared body one byte past the cap", "/test/big/" + kTooLargeBody + "/", false, kReplyTooLargeFailure},
    {"body that never ends", "/test/endless/", false, kReplyTooLargeFailure},
    {"as many redirects as allowed", CannedHopsUrl("", static_cast<int>(kMaxRedirects), kGoodBody), true, nullptr},
    {"one redirect too many", CannedHopsUrl("", static_cast<int>(kMaxRedirects) + 1, kGoodBody), false, nullptr},
};

TEST_F(HostileReplyTest, TransportBoundsBodyAndRedirects) {
  for (const TransportCase& c : kTransportCases) {
    const CFetchReply reply = GetNow(Base() + c.path, kFailure);
    EXPECT_EQ(reply.Ok(), c.bOk) << c.szName << ": " << reply.m_strFailure;
    EXPECT_LE(reply.m_strBody.size(), kMaxReplyBytes) << c.szName;
    if (c.bOk) {
      EXPECT_FALSE(reply.m_strBody.empty()) << c.szName;
      continue;
    }
    EXPECT_TRUE(reply.m_strBody.empty()) << c.szName;
    EXPECT_FALSE(reply.m_strFailure.empty()) << c.szName;
    if (c.szFailure != nullptr) {
      EXPECT_EQ(reply.m_strFailure, c.szFailure) << c.szName;
    }
  }
}

TEST_F(HostileReplyTest, RedirectToAnotherSchemeIsNotFollowed) {
  const CSilentListener ftp;
  ASSERT_NE(ftp.Port(), 0);
  const std::string target = "ftp://127.0.0.1:" + std::to_string(ftp.Port()) + "/reply.json";
  const CFetchReply reply = GetNow(CannedRedirectUrl(Base(), target), kFailure);
  EXPECT_FALSE(reply.Ok());
  EXPECT_FALSE(reply.m_strFailure.empty());
  // The request has ended: had it followed the redirect, its connection would be there.
  EXPECT_FALSE(ftp.HasPendingConnection());
}

// Each hostile reply fails all three requests alike.
TEST_F(HostileReplyTest, HostileRepliesFailEveryRequest) {
  const std::vector<std::pair<const char*, std::string>> routes = {
      {"nested 1001 deep", Route("deep/1001")},
      {"nested 100000 deep", Route("deep/100000")},
      {"body past the cap", Route("big/" + kTooLargeBody)},
      {"body that never ends", Route("endless")},
  };
  for (const auto& [szName, route] : routes) {
    PlatformFields fields = DemoFields();
    fields.urlplatform = route;  // the requests append their own path and query
    EXPECT_FALSE(RequestNow(UserNameRequest(fields))) << szName;
    EXPECT_FALSE(RequestNow(ServerNameRequest(fields, "12"))) << szName;
    EXPECT_FALSE(RequestNow(GsChatRequest(fields))) << szName;
  }
}

TEST_F(HostileReplyTest, ServerNameRequestIsCheckedWhereItEnds) {
  const std::string body = R"({"servername":"双线12服"})";
  const std::string port = std::to_string(s_pServer->Port());
  struct Case {
    const char* szName;
    std::string target;
    bool bOk;
  };
  const std::vector<Case> cases = {
      {"same origin", "http://127.0.0.1:" + port + "/test/reply/200/" + HexOf(body) + "/", true},
      {"another host", "http://localhost:" + port + "/test/reply/200/" + HexOf(body) + "/", false},
  };
  for (const Case& c : cases) {
    PlatformFields fields = DemoFields();
    fields.urlplatform = CannedRedirectUrl(Base(), c.target);
    std::string failure;
    const std::optional<std::string> serverName = RequestNow(ServerNameRequest(fields, "12"), &failure);
    EXPECT_EQ(serverName.has_value(), c.bOk) << c.szName;
    if (c.bOk) {
      EXPECT_EQ(serverName, "双线12服") << c.szName;
    } else {
      EXPECT_EQ(failure, kServerNameFailure) << c.szName;
    }
  }
}

}  // namespace
