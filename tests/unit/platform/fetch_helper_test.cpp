// The fetch helper's protocol and its runs: what the client and gameclient-fetch say to
// each other, how one run serves several requests, and how a run that is cancelled,
// hangs, dies or answers nonsense ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "platform/fetch_session.h"
#include "platform/fetch_tool_path.h"
#include "platform/fetch_wire.h"
#include "os/offscreen.h"
#include "platform_server_fixture.h"
#include "web_platform_process.h"

namespace {

TEST(FetchWireTest, RequestsAndRepliesComeBackAsTheyWent) {
  // Bytes that would end or split a field in a line- or separator-based format.
  const std::string awkward = std::string("a,b:c\n3:x,\0end", 14);
  const CFetchRequest request{"http://127.0.0.1:8/x?a=1," + awkward, 5000, 15000, "gameclient", awkward,
                              "why " + awkward, ReplyMember::kGsUrl};
  const auto request2 = DecodeFetchRequest(EncodeFetchRequest(request));
  ASSERT_TRUE(request2);
  EXPECT_EQ(request2->m_strUrl, request.m_strUrl);
  EXPECT_EQ(request2->m_nConnectTimeoutMs, 5000);
  EXPECT_EQ(request2->m_nTotalTimeoutMs, 15000);
  EXPECT_EQ(request2->m_strAgent, "gameclient");
  EXPECT_EQ(request2->m_strSameOriginAs, awkward);
  EXPECT_EQ(request2->m_strFailureText, request.m_strFailureText);
  EXPECT_EQ(request2->m_member, ReplyMember::kGsUrl);

  for (const FetchOutcome outcome :
       {FetchOutcome::kOk, FetchOutcome::kStatusFailed, FetchOutcome::kTooLarge, FetchOutcome::kTransportError,
        FetchOutcome::kOtherOrigin, FetchOutcome::kNoResult}) {
    const CFetchReply reply{outcome, 302, "http://h/" + awkward, "why " + awkward, awkward + awkward};
    const auto reply2 = DecodeFetchReply(EncodeFetchReply(reply));
    ASSERT_TRUE(reply2) << static_cast<int>(outcome);
    EXPECT_EQ(reply2->m_outcome, outcome);
    EXPECT_EQ(reply2->m_nStatus, 302);
    EXPECT_EQ(reply2->m_strFinalUrl, reply.m_strFinalUrl);
    EXPECT_EQ(reply2->m_strFailure, reply.m_strFailure);
    EXPECT_EQ(reply2->m_strBody, reply.m_strBody);
  }
}

TEST(FetchWireTest, DamagedTextIsRefused) {
  const std::string reply = EncodeFetchReply({FetchOutcome::kOk, 200, "http://h/", "", "{\"a\":1}"});
  const std::string request = EncodeFetchRequest({"http://h/", 1, 2, "a", "", ""});
  const std::string damagedReplies[] = {
      "",
      reply.substr(0, reply.size() - 1),                                  // cut short
      reply + "0:,",                                                      // a field too many
      reply + "x",                                                        // bytes after the last field
      "24:gameclient-fetch reply 9," + reply.substr(28),                  // another version
      "40:" + std::string(30, 'x') + ",",                                 // a length past the text
      "99999999999:x,",                                                   // a length of too many digits
      EncodeFetchReply({static_cast<FetchOutcome>(9), 200, "", "", ""}),  // no such outcome
      "-1:x," + reply,                                                    // a signed length
  };
  // Each an exact-size copy: a read past the text is a read past its memory, which the sanitizer
  // build reports.
  for (const std::string& text : damagedReplies) EXPECT_FALSE(DecodeFetchReply(std::string(text))) << text;
  EXPECT_FALSE(DecodeFetchRequest(reply)) << "a reply is not a request";
  EXPECT_FALSE(DecodeFetchReply(request)) << "a request is not a reply";
  std::string badNumber = request;
  badNumber.replace(badNumber.find("1:1,"), 4, "2:1x,");
  EXPECT_FALSE(DecodeFetchRequest(badNumber));
  std::string noSuchMember = request;
  noSuchMember.replace(noSuchMember.size() - 4, 4, "1:4,");
  EXPECT_TRUE(DecodeFetchRequest(noSuchMember.substr(0, noSuchMember.size() - 4) + "1:3,")) << "the last member";
  EXPECT_FALSE(DecodeFetchRequest(noSuchMember)) << "no such member";
}

TEST(FetchWireTest, MessagesAreCutOutOfAStreamAsItArrives) {
  const std::string payloads[] = {"", "a,b:c", std::string(300, 'x'), "3:x,"};
  std::string stream;
  for (unsigned long n = 0; n < 4; ++n) stream += EncodeFetchMessage(n * 1000, payloads[n]);
  // Byte by byte: a message is taken only once it is whole, and no earlier.
  CFetchMessageReader reader(1000);
  std::vector<std::pair<unsigned long, std::string>> taken;
  for (const char c : stream) {
    reader.Feed(&c, 1);
    unsigned long nId = 0;
    std::string payload;
    while (reader.Take(nId, payload) == CFetchMessageReader::Next::kMessage) taken.emplace_back(nId, payload);
  }
  ASSERT_EQ(taken.size(), 4u);
  for (unsigned long n = 0; n < 4; ++n) {
    EXPECT_EQ(taken[n].first, n * 1000);
    EXPECT_EQ(taken[n].second, payloads[n]);
  }

  const std::string damagedStreams[] = {
      "nonsense\n",   // no netstring at all
      "1:1,x",        // a payload that is no netstring
      "1:1,20:",      // a payload past the bound, refused before its bytes arrive
      "12345678901",  // more digits than a length has, still no colon
      "1:x,1:a,",     // a number that is no number
      "0:,1:a,",      // an empty number
      "1:1,1:ab",     // no comma where the payload ends
  };
  for (const std::string& text : damagedStreams) {
    CFetchMessageReader damaged(10);
    damaged.Feed(text.data(), text.size());
    unsigned long nId = 0;
    std::string payload;
    EXPECT_EQ(damaged.Take(nId, payload), CFetchMessageReader::Next::kDamaged) << text;
    damaged.Feed("1:1,1:a,", 8);
    EXPECT_EQ(damaged.Take(nId, payload), CFetchMessageReader::Next::kDamaged) << "stays damaged: " << text;
  }
}

// A stand-in helper: a script in a scratch folder.
class FakeHelper {
 public:
  explicit FakeHelper(const std::string& body, const char* szInterpreter = "/bin/sh") {
    char folder[] = "/tmp/lc-fetch-XXXXXX";
    m_folder = mkdtemp(folder);
    m_path = m_folder + "/helper";
    std::ofstream(m_path) << "#!" << szInterpreter << "\n" << body << "\n";
    chmod(m_path.c_str(), 0700);
  }
  ~FakeHelper() { std::filesystem::remove_all(m_folder); }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_folder;
  std::string m_path;
};

CFetchReply Failed(std::string why) {
  CFetchReply reply;
  reply.m_strFailure = std::move(why);
  return reply;
}

std::string WhyNot(const CFetchReply& reply) { return reply.Ok() ? "(a reply)" : reply.m_strFailure; }

// One request to its reply, on the GUI thread's events; advanceMs of the layer's clock
// pass once it is sent. Its reply never comes from within Start.
// onReply runs as the reply is delivered.
CFetchReply FetchNow(CFetchSession& session, const CFetchRequest& request, unsigned advanceMs = 0,
                     const std::function<void()>& onReply = nullptr) {
  std::optional<CFetchReply> got;
  session.Start(request, [&](const CFetchReply& reply) {
    got = reply;
    if (onReply) onReply();
  });
  EXPECT_FALSE(got) << "delivered from within Start";
  if (advanceMs != 0) os::offscreen::AdvanceTime(advanceMs);
  if (!PumpUntil([&] { return got.has_value(); })) return Failed("(no reply within a minute)");
  return *got;
}

bool ProcessExists(pid_t pid) { return std::filesystem::exists("/proc/" + std::to_string(pid)); }

TEST(FetchSessionTest, RunsWithoutAnAnswerEndAsFailures) {
  // Waited for 1000 ms and the session's grace of 5000 ms.
  const CFetchRequest request{"http://127.0.0.1:1/", 1000, 1000, "", "", ""};
  constexpr unsigned kWaitMs = 6000;
  struct Case {
    const char* szName;
    std::string script;
    unsigned nAdvanceMs;
    std::string expected;
  };
  const Case cases[] = {
      {"nonsense", "echo nonsense; exec cat >/dev/null", 0, "the fetch helper answered nonsense"},
      {"silent exit", "exit 3", 0, "the fetch helper ended without a reply"},
      // Stays past the wait bound with its output open: stopped at the bound.
      {"hangs", "exec sleep 600", kWaitMs, "the fetch helper did not answer in time"},
      // A reply declared past the bound is refused before it is read.
      {"endless", "printf '1:1,999999999:'; exec cat /dev/zero", 0, "the fetch helper answered nonsense"},
      {"damaged reply", "printf '1:1,1:x,'; exec cat >/dev/null", 0, "the fetch helper's reply is damaged"},
  };
  for (const Case& c : cases) {
    const FakeHelper helper(c.script);
    CFetchSession session(helper.Path());
    EXPECT_EQ(WhyNot(FetchNow(session, request, c.nAdvanceMs)), c.expected) << c.szName;
    EXPECT_EQ(session.HelperPid(), 0) << c.szName << ": stopped, none waiting";
  }
  CFetchSession noTool("");
  EXPECT_EQ(WhyNot(FetchNow(noTool, request)), "the fetch helper (gameclient-fetch) is missing");
  // An address longer than the helper takes (a package can name one) fails before it is sent.
  const FakeHelper helper("cat >/dev/null");
  CFetchSession session(helper.Path());
  const CFetchRequest huge{"http://127.0.0.1:1/" + std::string(1 << 20, 'a'), 1000, 1000, "", "", ""};
  EXPECT_EQ(WhyNot(FetchNow(session, huge)), "the request is too long");
  const CFetchReply none = FetchNow(session, CFetchRequest{});
  EXPECT_EQ(none.m_outcome, FetchOutcome::kNoResult) << "no address: nothing to ask";
  EXPECT_EQ(WhyNot(none), "");
  EXPECT_EQ(session.HelperRuns(), 0);
  CFetchSession missing("/nonexistent/gameclient-fetch");
  EXPECT_NE(WhyNot(FetchNow(missing, request)).find("cannot start"), std::string::npos);
}

TEST(FetchSessionTest, TheHelperGetsTheRequestAndIsReapedOnceIdle) {
  // Echoes each request back inside a reply under its number: the request arrived whole.
  const FakeHelper helper(R"(import os, sys
open(sys.argv[0] + ".pid", "w").write(str(os.getpid()))
data = b""
def field(text):
    length, rest = text.split(b":", 1)
    return rest[:int(length)], rest[int(length) + 1:]
while True:
    chunk = os.read(0, 65536)
    if not chunk:
        sys.exit(0)
    data += chunk
    try:
        number, rest = field(data)
        request, rest = field(rest)
    except ValueError:
        continue
    data = rest
    def net(b): return str(len(b)).encode() + b":" + b + b","
    reply = net(b"gameclient-fetch reply 3") + net(b"0") + net(b"200") + net(b"") + net(b"") + net(request)
    os.write(1, net(number) + net(reply)))",
                          "/usr/bin/env python3");
  CFetchSession session(helper.Path());
  const CFetchRequest request{"http://127.0.0.1:1/a b", 1, 2, "agent", "", ""};
  // A request its reply's window makes at once goes to the same run.
  std::optional<CFetchReply> second;
  const CFetchReply reply = FetchNow(session, request, 0, [&] {
    session.Start(request, [&](const CFetchReply& again) { second = again; });
  });
  ASSERT_TRUE(reply.Ok()) << WhyNot(reply);
  EXPECT_EQ(reply.m_strBody, EncodeFetchRequest(request));
  ASSERT_TRUE(PumpUntil([&] { return second.has_value(); }));
  EXPECT_TRUE(second->Ok()) << WhyNot(*second);
  int pid = 0;
  std::ifstream(helper.Path() + ".pid") >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_EQ(session.HelperPid(), 0) << "an idle helper ends once the loop comes round";
  EXPECT_FALSE(ProcessExists(pid)) << "reaped, not left a zombie";
  EXPECT_EQ(session.HelperRuns(), 1);
}

class FetchSessionOnThePlatformTest : public PlatformServerTest {
 protected:
  static CFetchRequest Get(const std::string& url, long nTimeoutMs = 10000) {
    return {url, nTimeoutMs, nTimeoutMs, "", "", ""};
  }
  static std::string Hanging(const CSilentListener& listener) {
    return "http://127.0.0.1:" + std::to_string(listener.Port()) + "/api/platform";
  }
  static std::string BodyOf(const CFetchReply& reply) {
    return reply.Ok() ? reply.m_strBody : "(failed: " + WhyNot(reply) + ")";
  }
  // Until the helper has the request and its GET has connected.
  static bool Connected(const CSilentListener& listener) {
    return PumpUntil([&] { return listener.HasPendingConnection(); });
  }
};

TEST_F(FetchSessionOnThePlatformTest, OneRunServesRequestsTogetherWithoutQueueingThem) {
  const CSilentListener listener;
  ASSERT_NE(listener.Port(), 0);
  CFetchSession session(FetchToolPath());
  // A request that never gets an answer does not hold up the ones after it.
  bool bHangingDelivered = false;
  const unsigned long nHanging =
      session.Start(Get(Hanging(listener), 600000), [&](const CFetchReply&) { bHangingDelivered = true; });
  ASSERT_TRUE(Connected(listener));
  std::vector<std::optional<std::string>> bodies(3);
  for (int n = 0; n < 3; ++n) {
    session.Start(Get(CannedReplyUrl(Base(), 200, "reply " + std::to_string(n))),
                  [&bodies, n](const CFetchReply& reply) { bodies[n] = BodyOf(reply); });
  }
  ASSERT_TRUE(PumpUntil([&] { return bodies[0] && bodies[1] && bodies[2]; }));
  for (int n = 0; n < 3; ++n) EXPECT_EQ(bodies[n], "reply " + std::to_string(n));
  EXPECT_EQ(session.HelperRuns(), 1) << "one run of the helper for requests made together";
  session.Cancel(nHanging);
  EXPECT_FALSE(bHangingDelivered);
}

TEST_F(FetchSessionOnThePlatformTest, AHelperThatDiesFailsItsRequestsAndTheNextStartsAnother) {
  const CSilentListener listener;
  ASSERT_NE(listener.Port(), 0);
  CFetchSession session(FetchToolPath());
  std::vector<std::string> why;
  for (int n = 0; n < 2; ++n) {
    session.Start(Get(Hanging(listener), 600000), [&](const CFetchReply& reply) { why.push_back(WhyNot(reply)); });
  }
  ASSERT_TRUE(Connected(listener));
  const pid_t pid = session.HelperPid();
  ASSERT_NE(pid, 0);
  kill(pid, SIGKILL);
  ASSERT_TRUE(PumpUntil([&] { return why.size() == 2; }));
  EXPECT_EQ(why, std::vector<std::string>(2, "the fetch helper ended without a reply")) << "every waiting request";
  EXPECT_FALSE(ProcessExists(pid)) << "reaped, not left a zombie";
  EXPECT_EQ(BodyOf(FetchNow(session, Get(CannedReplyUrl(Base(), 200, "again")))), "again");
  EXPECT_EQ(session.HelperRuns(), 2);
}

// A window that closes on one reply while the next is already read gets nothing more:
// the stand-in helper answers two requests in one write, and the first reply's window
// cancels the second request.
TEST(FetchSessionTest, ACancelledRequestIsNotDeliveredThoughItsReplyIsAlreadyRead) {
  const FakeHelper helper(R"(import os
def net(b): return str(len(b)).encode() + b":" + b + b","
data = b""
while data.count(b"gameclient-fetch request") < 2:
    data += os.read(0, 65536)
reply = net(b"gameclient-fetch reply 3") + net(b"0") + net(b"200") + net(b"") + net(b"") + net(b"body")
os.write(1, net(b"1") + net(reply) + net(b"2") + net(reply))
while os.read(0, 65536):
    pass)",
                          "/usr/bin/env python3");
  CFetchSession session(helper.Path());
  const CFetchRequest request{"http://127.0.0.1:1/", 1000, 1000, "", "", ""};
  unsigned long nSecond = 0;
  bool bFirstDelivered = false;
  bool bSecondDelivered = false;
  const unsigned long nFirst = session.Start(request, [&](const CFetchReply&) {
    bFirstDelivered = true;
    session.Cancel(nSecond);
  });
  nSecond = session.Start(request, [&](const CFetchReply&) { bSecondDelivered = true; });
  ASSERT_EQ(nFirst, 1u);
  ASSERT_EQ(nSecond, 2u);
  ASSERT_TRUE(PumpUntil([&] { return bFirstDelivered; }));
  // Both replies came in the one read that delivered the first.
  EXPECT_FALSE(bSecondDelivered);
}

TEST(FetchSessionTest, ACancelledRequestIsNeverDeliveredAndTheIdleHelperEnds) {
  const CSilentListener listener;
  ASSERT_NE(listener.Port(), 0);
  const std::string path = FetchToolPath();
  ASSERT_FALSE(path.empty());
  CFetchSession session(path);
  // Bounds far past the test's own time-out: only the cancel can end this run.
  const CFetchRequest request{"http://127.0.0.1:" + std::to_string(listener.Port()) + "/api/platform", 600000, 600000,
                              "", "", ""};
  bool bDelivered = false;
  const unsigned long nId = session.Start(request, [&](const CFetchReply&) { bDelivered = true; });
  ASSERT_TRUE(PumpUntil([&] { return listener.HasPendingConnection(); }));
  session.Cancel(nId);  // the GET is under way
  const pid_t pid = session.HelperPid();
  // The GUI thread's events run in order: once a later request's failure has arrived, an
  // earlier delivery would have come too.
  EXPECT_EQ(WhyNot(FetchNow(session, CFetchRequest{})), "");
  EXPECT_FALSE(bDelivered);
  EXPECT_EQ(session.HelperPid(), 0) << "the helper, still at the abandoned GET, ends once idle";
  EXPECT_FALSE(ProcessExists(pid)) << "reaped, not left a zombie";
}

}  // namespace
