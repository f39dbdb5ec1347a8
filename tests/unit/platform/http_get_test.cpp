/*
 * Runs single GET requests against a loopback web platform and checks how each one ends. The
 * address itself tells the platform which status, body or redirect to answer, so a test states its
 * whole exchange in one line. A reply ends in one of three ways: success with a body, a status
 * failure carrying the caller's text, or a transport failure carrying the transport's own message.
 * The last test uses a listener that never answers, to measure the time-out.
 */
#include "platform/http_get.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>

#include "platform_server_fixture.h"

namespace {

constexpr const char* kFailure = "访问用户名url失败";

class HttpGetTest : public PlatformServerTest {};

TEST_F(HttpGetTest, ReadsTheWholeBodyOfASuccessfulReply) {
  const std::string body = R"({"errno":"0","data":{"user_name":"玩家七号"}})";
  const CFetchReply reply = GetNow(CannedReplyUrl(Base(), 200, body), kFailure);
  EXPECT_TRUE(reply.Ok()) << reply.m_strFailure;
  EXPECT_EQ(reply.m_nStatus, 200);
  EXPECT_EQ(reply.m_strBody, body);
  EXPECT_TRUE(reply.m_strFailure.empty());
}

TEST_F(HttpGetTest, ReadsALongBodyWhole) {
  std::string body = R"({"errno":"0","pad":")" + std::string(5000, 'x') + R"("})";
  const CFetchReply reply = GetNow(CannedReplyUrl(Base(), 200, body), kFailure);
  ASSERT_TRUE(reply.Ok()) << reply.m_strFailure;
  EXPECT_EQ(reply.m_strBody, body);
}

// An empty body is a success at this level. Whether it holds a usable value is for the code that
// reads the reply to decide.
TEST_F(HttpGetTest, EmptyBodyWith204Succeeds) {
  const CFetchReply reply = GetNow(CannedReplyUrl(Base(), 204, ""), kFailure);
  EXPECT_TRUE(reply.Ok()) << reply.m_strFailure;
  EXPECT_EQ(reply.m_nStatus, 204);
  EXPECT_TRUE(reply.m_strBody.empty());
}

TEST_F(HttpGetTest, StatusOutside200To299FailsWithTheRequestsTextAndReadsNoBody) {
  // 300 is the first status past the accepted range. The canned body is well-formed JSON, so an
  // empty m_strBody shows that it was dropped because of the status.
  for (const int nStatus : {404, 500, 300, 403}) {
    const CFetchReply reply =
        GetNow(CannedReplyUrl(Base(), nStatus, R"({"errno":"0"})"), kFailure);
    EXPECT_FALSE(reply.Ok()) << nStatus;
    EXPECT_EQ(reply.m_nStatus, nStatus);
    EXPECT_EQ(reply.m_strFailure, kFailure) << nStatus;
    EXPECT_TRUE(reply.m_strBody.empty()) << nStatus;
  }
}

TEST_F(HttpGetTest, FollowsRedirects) {
  const std::string body = R"({"servername":"双线12服·青龙"})";
  // The target is built on an empty base, so it does not repeat the platform's address, which only
  // the first request's address carries.
  const std::string target = CannedReplyUrl("", 200, body);
  const CFetchReply reply = GetNow(CannedRedirectUrl(Base(), target), kFailure);
  EXPECT_TRUE(reply.Ok()) << reply.m_strFailure;
  EXPECT_EQ(reply.m_nStatus, 200);
  EXPECT_EQ(reply.m_strBody, body);
}

TEST_F(HttpGetTest, RedirectToAFailingStatusFails) {
  const std::string target = CannedReplyUrl("", 500, "{}");
  const CFetchReply reply = GetNow(CannedRedirectUrl(Base(), target), kFailure);
  EXPECT_FALSE(reply.Ok());
  // The status reported is that of the last reply, not of the redirect that led there.
  EXPECT_EQ(reply.m_nStatus, 500);
  EXPECT_EQ(reply.m_strFailure, kFailure);
}

TEST_F(HttpGetTest, TransportErrorsFailWithTheTransportsMessage) {
  const std::string urls[] = {
      "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/api/platform",
      "http://[::1/api/platform",    // malformed
      "nosuchscheme://127.0.0.1/x",  // not a protocol the transport knows
  };
  for (const std::string& url : urls) {
    const CFetchReply reply = GetNow(url, kFailure);
    EXPECT_FALSE(reply.Ok()) << url;
    EXPECT_FALSE(reply.m_strFailure.empty()) << url;
    // The caller's text is kept for bad statuses, so a different text here tells a failed
    // connection or address from a refusal by the web platform.
    EXPECT_NE(reply.m_strFailure, kFailure) << url;
    EXPECT_TRUE(reply.m_strBody.empty()) << url;
  }
}

TEST(HttpGetBoundTest, APeerThatNeverAnswersFailsWithinTheBound) {
  // This test does not use the platform fixture, so it starts the network itself.
  StartNetwork();
  const CSilentListener listener;
  ASSERT_NE(listener.Port(), 0);
  CFetchRequest request;
  request.m_strUrl = "http://127.0.0.1:" + std::to_string(listener.Port()) + "/api/platform";
  request.m_nTotalTimeoutMs = 1000;
  const CFetchReply reply = GetNow(request);
  EXPECT_FALSE(reply.Ok());
  EXPECT_TRUE(reply.m_strBody.empty());
  // The transport says when it gave up: at the bound given, well before the default one.
  const std::size_t after = reply.m_strFailure.find("timed out after ");
  ASSERT_NE(after, std::string::npos) << reply.m_strFailure;
  // The sought phrase is 16 characters long, so the number starts right behind it. From "timed out
  // after 1001 ms" strtol would read 1001 and stop at the space.
  const long givenUpMs = std::strtol(reply.m_strFailure.c_str() + after + 16, nullptr, 10);
  EXPECT_GE(givenUpMs, request.m_nTotalTimeoutMs) << reply.m_strFailure;
  // A fresh request holds the default bound. Staying below it shows that the 1000 ms set above was
  // the one applied.
  EXPECT_LT(givenUpMs, CFetchRequest{}.m_nTotalTimeoutMs) << reply.m_strFailure;
}

}  // namespace
