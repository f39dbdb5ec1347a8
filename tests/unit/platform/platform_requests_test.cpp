/*
 * Sends the three web platform requests, for the user name, the server name and the chat address,
 * and checks the value or the failure text each one gives. The table tests put a canned reply's
 * address into the platform field, so the request is built as usual but the answer is chosen by
 * the test. Other tests ask the platform's real routes, or point the request at a foreign host, a
 * closed port or a silent listener. An absent value means the request gave no result, while an
 * empty string is a result.
 */
#include "platform/platform_requests.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform_server_fixture.h"

namespace {

struct ReplyCase {
  const char* szName;
  int nStatus;
  std::string body;
  std::optional<std::string> expected;  // no value: the request gives no result
};

// Namespace-scope objects in one source file are initialized in the order they are defined, so
// this padding and the long name below must stay above the tables that copy them.
const std::string kLongPad(3000, ' ');
// 100 characters of three UTF-8 bytes each, 300 bytes in all, which is longer than either name may
// be.
const std::string kTooLongName = [] {
  std::string name;
  for (int i = 0; i < 100; ++i) {
    name += "好";
  }
  return name;
}();

// errno has to be a string, and its leading number has to be 0: "", "0abc" and " -0" all count as
// 0, "12" does not, and the bare number 0 is refused. A missing data or user_name gives an empty
// name, but one of the wrong type gives no result. The cut-off sequence E7 8E becomes one
// replacement character, EF BF BD. The long name keeps 85 whole characters, 255 bytes.
const std::vector<ReplyCase> kUserNameCases = {
    {"errno the string 0", 200, R"({"errno":"0","data":{"user_name":"玩家七号"}})", "玩家七号"},
    {"errno the number 0", 200, R"({"errno":0,"data":{"user_name":"玩家七号"}})", std::nullopt},
    {"errno empty reads as 0", 200, R"({"errno":"","data":{"user_name":"甲"}})", "甲"},
    {"errno 0abc reads as 0", 200, R"({"errno":"0abc","data":{"user_name":"乙"}})", "乙"},
    {"errno  -0 reads as 0", 200, R"({"errno":" -0","data":{"user_name":"丙"}})", "丙"},
    {"errno 12", 200, R"({"errno":"12","data":{"user_name":"玩家七号"}})", std::nullopt},
    {"errno missing", 200, R"({"data":{"user_name":"玩家七号"}})", std::nullopt},
    {"no data: empty name", 200, R"({"errno":"0"})", ""},
    {"no user_name: empty name", 200, R"({"errno":"0","data":{}})", ""},
    {"data not an object", 200, R"({"errno":"0","data":"玩家七号"})", std::nullopt},
    {"user_name not a string", 200, R"({"errno":"0","data":{"user_name":7}})", std::nullopt},
    {"root not an object", 200, R"(["errno","0"])", std::nullopt},
    {"JSON comments", 200,
     "/* 平台 */ {\"errno\":\"0\", // 成功\n\"data\":{\"user_name\":\"玩家七号\"}}", "玩家七号"},
    {"body over 1023 bytes", 200,
     R"({"errno":"0","data":{"user_name":"玩家七号"},"pad":")" + kLongPad + R"("})", "玩家七号"},
    {"not JSON", 200, "<html><body>维护中</body></html>", std::nullopt},
    {"204 with an empty body", 204, "", std::nullopt},
    {"404 with a good body", 404, R"({"errno":"0","data":{"user_name":"玩家七号"}})", std::nullopt},
    {"500 with a good body", 500, R"({"errno":"0","data":{"user_name":"玩家七号"}})", std::nullopt},
    {"invalid UTF-8 in the name", 200,
     "{\"errno\":\"0\",\"data\":{\"user_name\":\"A\xE7\x8E"
     "B\"}}",
     "A\xEF\xBF\xBD"
     "B"},
    {"name longer than the field", 200,
     R"({"errno":"0","data":{"user_name":")" + kTooLongName + R"("}})",
     kTooLongName.substr(0, 85 * 3)},
};

// Only servername decides here, so a reply reporting an error still gives its name. The limit of
// 254 bytes falls inside a character: 84 characters take 252 bytes and an 85th would need 255, so
// the cut drops back to 252.
const std::vector<ReplyCase> kServerNameCases = {
    {"servername a string", 200, R"({"error":0,"servername":"双线12服·青龙"})", "双线12服·青龙"},
    {"error and errno are not looked at", 200, R"({"error":1,"errno":"5","servername":"S1"})",
     "S1"},
    {"servername a number", 200, R"({"error":0,"servername":12})", std::nullopt},
    {"servername missing", 200, R"({"error":0})", std::nullopt},
    {"not JSON", 200, "双线12服", std::nullopt},
    {"404", 404, R"({"servername":"S1"})", std::nullopt},
    {"name longer than 254 bytes", 200, R"({"servername":")" + kTooLongName + R"("})",
     kTooLongName.substr(0, 84 * 3)},
};

// gsurl counts only inside data. An empty one is a result, unlike a missing one, and errno has no
// say, unlike in the user name reply.
const std::vector<ReplyCase> kGsChatCases = {
    {"gsurl a string", 200, R"({"data":{"gsurl":"http://127.0.0.1:18080/gm/chat"}})",
     "http://127.0.0.1:18080/gm/chat"},
    {"empty gsurl is written empty", 200, R"({"data":{"gsurl":""}})", ""},
    {"errno is not looked at", 200, R"({"errno":"1","data":{"gsurl":"u"}})", "u"},
    {"data not an object", 200, R"({"data":"http://127.0.0.1/gm/chat"})", std::nullopt},
    {"data missing", 200, R"({"gsurl":"http://127.0.0.1/gm/chat"})", std::nullopt},
    {"gsurl not a string", 200, R"({"data":{"gsurl":5}})", std::nullopt},
    {"500", 500, R"({"data":{"gsurl":"u"}})", std::nullopt},
};

class PlatformRequestsTest : public PlatformServerTest {
 protected:
  // Fields whose `urlplatform` is a canned reply; the client appends its own query.
  static PlatformFields CannedFields(const ReplyCase& c) {
    PlatformFields fields = DemoFields();
    // The server number is joined straight onto this field, so the ending becomes platform12 while
    // the part before it still selects the canned reply.
    fields.urlplatform = CannedReplyUrl(Base(), c.nStatus, c.body) + "platform";
    return fields;
  }

  static void ExpectOutcome(const ReplyCase& c, const CFetchRequest& request, const char* szFailureText) {
    SCOPED_TRACE(c.szName);
    // Starting from a text no request produces shows that RequestNow overwrites it, even when the
    // failure text it reports is empty.
    std::string failure = "stale";
    const std::optional<std::string> value = RequestNow(request, &failure);
    EXPECT_EQ(value, c.expected);
    if (!c.expected) {
      // Only a status outside 200..299 carries the request's text.
      const bool bStatusFailed = c.nStatus < 200 || c.nStatus > 299;
      // A 404 must report the request's text. The 204 with an empty body is inside the range, so
      // it gives no value and an empty text, as does a 200 whose body cannot be used.
      EXPECT_EQ(failure, bStatusFailed ? std::string(szFailureText) : std::string());
    }
  }
};

TEST_F(PlatformRequestsTest, UserNameReplies) {
  for (const ReplyCase& c : kUserNameCases) ExpectOutcome(c, UserNameRequest(CannedFields(c)), kUserNameFailure);
}

TEST_F(PlatformRequestsTest, ServerNameReplies) {
  for (const ReplyCase& c : kServerNameCases) {
    ExpectOutcome(c, ServerNameRequest(CannedFields(c), "12"), kServerNameFailure);
  }
}

TEST_F(PlatformRequestsTest, GsChatReplies) {
  for (const ReplyCase& c : kGsChatCases) ExpectOutcome(c, GsChatRequest(CannedFields(c)), kGsChatFailure);
}

TEST_F(PlatformRequestsTest, RedirectedReplyIsRead) {
  PlatformFields fields = DemoFields();
  const std::string target = CannedReplyUrl("", 200, R"({"errno":"0","data":{"user_name":"丁"}})");
  // What the client appends lands on the redirecting address. The target was fixed beforehand and
  // is fetched as it stands.
  fields.urlplatform = CannedRedirectUrl(Base(), target) + "platform";
  EXPECT_EQ(RequestNow(UserNameRequest(fields)), "丁");
}

// The project's web platform checks the sign with its own digest code.
TEST_F(PlatformRequestsTest, WebPlatformAnswersTheThreeRequests) {
  EXPECT_EQ(RequestNow(UserNameRequest(DemoFields())), "玩家七号");
  EXPECT_EQ(RequestNow(ServerNameRequest(DemoFields(), "12")), "双线12服·青龙");
  EXPECT_EQ(RequestNow(GsChatRequest(DemoFields())), Base() + "/gm/chat");
}

// Only the sign differs from the demo fields that are answered in the test above, so the refusals
// come from it.
TEST_F(PlatformRequestsTest, WebPlatformRefusesAWrongSignature) {
  PlatformFields fields = DemoFields();
  fields.sign = "wrong-key";
  EXPECT_FALSE(RequestNow(UserNameRequest(fields)));
  EXPECT_FALSE(RequestNow(GsChatRequest(fields)));
}

TEST_F(PlatformRequestsTest, ServerNumberCannotMoveTheRequestToAnotherHost) {
  // "http://x" + "@127.0.0.1:<port>/api/platform12" would name host 127.0.0.1, not x.
  PlatformFields fields = DemoFields();
  fields.urlplatform = "http://x";
  // The port is the running platform's own, so a request that did move there could be answered
  // with a real name, and the check below would then fail.
  const std::string number = "@127.0.0.1:" + std::to_string(s_pServer->Port()) + "/api/platform12";
  std::string failure;
  EXPECT_FALSE(RequestNow(ServerNameRequest(fields, number), &failure));
  EXPECT_EQ(failure, kServerNameFailure);
}

TEST_F(PlatformRequestsTest, AServerNumberNamingAnotherHostSendsNothing) {
  // The other host is a listener that never answers: a request sent there would reach it.
  const CSilentListener listener;
  ASSERT_NE(listener.Port(), 0);
  PlatformFields fields = DemoFields();
  fields.urlplatform = "http://x";
  CFetchRequest request = ServerNameRequest(fields, "@127.0.0.1:" + std::to_string(listener.Port()) + "/");
  // A request wrongly sent to the listener would wait for an answer, and this shorter bound ends
  // it after two seconds.
  request.m_nTotalTimeoutMs = 2000;
  std::string failure;
  EXPECT_FALSE(RequestNow(request, &failure));
  EXPECT_EQ(failure, kServerNameFailure);
  // Checked once the request has ended. The listener leaves connections pending, so one made at
  // any time during the request would still show.
  EXPECT_FALSE(listener.HasPendingConnection());
}

TEST_F(PlatformRequestsTest, UnreachablePlatformGivesNoName) {
  PlatformFields fields = DemoFields();
  fields.urlplatform = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/api/platform";
  std::string failure;
  EXPECT_FALSE(RequestNow(UserNameRequest(fields), &failure));
  // The wording belongs to the transport, so only its presence is checked.
  EXPECT_FALSE(failure.empty());
}

// With the client's own bounds: the request ends on its own, with no name.
TEST(PlatformRequestsBoundTest, PlatformThatNeverAnswersGivesNoName) {
  // Without the platform fixture, the network has to be started here.
  StartNetwork();
  const CSilentListener listener;
  ASSERT_NE(listener.Port(), 0);
  const PlatformFields fields{
      "http://127.0.0.1:" + std::to_string(listener.Port()) + "/api/platform", "demo", "g7", "s12",
      "key"};
  std::string failure;
  // The time-out is left as UserNameRequest sets it, unlike in the listener test above, so this
  // call lasts until that bound runs out.
  EXPECT_FALSE(RequestNow(UserNameRequest(fields), &failure));
  EXPECT_FALSE(failure.empty());
}

}  // namespace
