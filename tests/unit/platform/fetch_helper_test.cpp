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
#include <optional>
#include <thread>
#include <vector>

#include "platform/fetch_session.h"
#include "platform/fetch_tool_path.h"
#include "platform/fetch_wire.h"
#include "platform_server_fixture.h"
#include "web_platform_process.h"

namespace {

TEST(FetchWireTest, RequestsAndRepliesComeBackAsTheyWent) {
  // Bytes that would end or split a field in a line- or separator-based format.
  const std::string awkward = std::string("a,b:c\n3:x,\0end", 14);
  const CFetchRequest request{
      "http://127.0.0.1:8/x?a=1," + awkward, 5000, 15000, "gameclient", awkward, ReplyMember::kGsUrl};
  const auto request2 = DecodeFetchRequest(EncodeFetchRequest(request));
  ASSERT_TRUE(request2);
  EXPECT_EQ(request2->m_strUrl, request.m_strUrl);
  EXPECT_EQ(request2->m_nConnectTimeoutMs, 5000);
  EXPECT_EQ(request2->m_nTotalTimeoutMs, 15000);
  EXPECT_EQ(request2->m_strAgent, "gameclient");
  EXPECT_EQ(request2->m_strSameOriginAs, awkward);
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
    EXPECT_EQ(reply2->m_strMessage, reply.m_strMessage);
    EXPECT_EQ(reply2->m_strBody, reply.m_strBody);
  }
}

TEST(FetchWireTest, DamagedTextIsRefused) {
  const std::string reply = EncodeFetchReply({FetchOutcome::kOk, 200, "http://h/", "", "{\"a\":1}"});
  const std::string request = EncodeFetchRequest({"http://h/", 1, 2, "a", ""});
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

std::string WhyNot(const CFetchSession::Result& ran) {
  const auto* pWhy = std::get_if<std::string>(&ran);
  return pWhy ? *pWhy : "(a reply)";
}

// One request to its reply. Its reply never comes from within Start.
CFetchSession::Result FetchNow(CFetchSession& session, const CFetchRequest& request, long nWaitMs) {
  std::optional<CFetchSession::Result> got;
  session.Start(request, nWaitMs, [&got](CFetchSession::Result ran) { got = std::move(ran); });
  EXPECT_FALSE(got) << "delivered from within Start";
  if (!PumpUntil([&] { return got.has_value(); })) return std::string("(no reply within a minute)");
  return *got;
}

bool ProcessExists(pid_t pid) { return std::filesystem::exists("/proc/" + std::to_string(pid)); }

// Waits, within a bound far past any need, until the session has no helper running.
bool WaitUntilNoHelper(const CFetchSession& session) {
  for (int n = 0; n < 3000 && session.HelperPid() != 0; ++n) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return session.HelperPid() == 0;
}

TEST(FetchSessionTest, RunsWithoutAnAnswerEndAsFailures) {
  const CFetchRequest request{"http://127.0.0.1:1/", 1000, 1000, "", ""};
  struct Case {
    const char* szName;
    std::string script;
    long nWaitMs;
    std::string expected;
  };
  const Case cases[] = {
      {"nonsense", "echo nonsense; exec cat >/dev/null", 60000, "the fetch helper answered nonsense"},
      {"silent exit", "exit 3", 60000, "the fetch helper ended without a reply"},
      // Stays past the wait bound with its output open: stopped at the bound.
      {"hangs", "exec sleep 600", 300, "the fetch helper did not answer in time"},
      // A reply declared past the bound is refused before it is read.
      {"endless", "printf '1:1,999999999:'; exec cat /dev/zero", 60000, "the fetch helper answered nonsense"},
      {"damaged reply", "printf '1:1,1:x,'; exec cat >/dev/null", 60000, "the fetch helper's reply is damaged"},
  };
  for (const Case& c : cases) {
    const FakeHelper helper(c.script);
    CFetchSession session(helper.Path());
    EXPECT_EQ(WhyNot(FetchNow(session, request, c.nWaitMs)), c.expected) << c.szName;
  }
  CFetchSession noTool("");
  EXPECT_EQ(WhyNot(FetchNow(noTool, request, 1000)), "the fetch helper (gameclient-fetch) is missing");
  // An address longer than the helper takes (a package can name one) fails before it is sent.
  const FakeHelper helper("cat >/dev/null");
  CFetchSession session(helper.Path());
  const CFetchRequest huge{"http://127.0.0.1:1/" + std::string(1 << 20, 'a'), 1000, 1000, "", ""};
  EXPECT_EQ(WhyNot(FetchNow(session, huge, 1000)), "the request is too long");
  EXPECT_EQ(WhyNot(FetchNow(session, CFetchRequest{}, 1000)), "") << "no address: nothing to ask";
  EXPECT_EQ(session.HelperRuns(), 0);
  CFetchSession missing("/nonexistent/gameclient-fetch");
  EXPECT_NE(WhyNot(FetchNow(missing, request, 1000)).find("cannot start"), std::string::npos);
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
    reply = net(b"gameclient-fetch reply 2") + net(b"0") + net(b"200") + net(b"") + net(b"") + net(request)
    os.write(1, net(number) + net(reply)))",
                          "/usr/bin/env python3");
  CFetchSession session(helper.Path(), std::chrono::milliseconds(50));
  const CFetchRequest request{"http://127.0.0.1:1/a b", 1, 2, "agent", ""};
  const auto ran = FetchNow(session, request, 60000);
  ASSERT_TRUE(std::holds_alternative<CFetchReply>(ran)) << WhyNot(ran);
  EXPECT_EQ(std::get<CFetchReply>(ran).m_strBody, EncodeFetchRequest(request));
  int pid = 0;
  std::ifstream(helper.Path() + ".pid") >> pid;
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitUntilNoHelper(session)) << "an idle helper ends";
  EXPECT_FALSE(ProcessExists(pid)) << "reaped, not left a zombie";
  EXPECT_EQ(session.HelperRuns(), 1);
}

class FetchSessionOnThePlatformTest : public PlatformServerTest {
 protected:
  static CFetchRequest Get(const std::string& url, long nTimeoutMs = 10000) {
    return {url, nTimeoutMs, nTimeoutMs, "", ""};
  }
  static std::string Hanging(const CSilentListener& listener) {
    return "http://127.0.0.1:" + std::to_string(listener.Port()) + "/api/platform";
  }
  static std::string BodyOf(const CFetchSession::Result& ran) {
    const auto* pReply = std::get_if<CFetchReply>(&ran);
    return pReply && pReply->m_outcome == FetchOutcome::kOk ? pReply->m_strBody : "(failed: " + WhyNot(ran) + ")";
  }
};

TEST_F(FetchSessionOnThePlatformTest, OneRunServesRequestsTogetherWithoutQueueingThem) {
  const CSilentListener listener;
  ASSERT_NE(listener.Port(), 0);
  CFetchSession session(FetchToolPath());
  // A request that never gets an answer does not hold up the ones after it.
  bool bHangingDelivered = false;
  const unsigned long nHanging = session.Start(Get(Hanging(listener), 600000), 600000,
                                               [&](CFetchSession::Result) { bHangingDelivered = true; });
  while (!listener.HasPendingConnection()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::vector<std::optional<std::string>> bodies(3);
  for (int n = 0; n < 3; ++n) {
    session.Start(Get(CannedReplyUrl(Base(), 200, "reply " + std::to_string(n))), 60000,
                  [&bodies, n](CFetchSession::Result ran) { bodies[n] = BodyOf(ran); });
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
  std::optional<std::string> why;
  session.Start(Get(Hanging(listener), 600000), 600000, [&](CFetchSession::Result ran) { why = WhyNot(ran); });
  while (!listener.HasPendingConnection()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const pid_t pid = session.HelperPid();
  ASSERT_NE(pid, 0);
  kill(pid, SIGKILL);
  ASSERT_TRUE(PumpUntil([&] { return why.has_value(); }));
  EXPECT_EQ(why, "the fetch helper ended without a reply");
  EXPECT_EQ(BodyOf(FetchNow(session, Get(CannedReplyUrl(Base(), 200, "again")), 60000)), "again");
  EXPECT_EQ(session.HelperRuns(), 2);
}

// A window that closes while its reply waits among the GUI thread's tasks gets nothing.
TEST_F(FetchSessionOnThePlatformTest, ACancelledRequestIsNotDeliveredThoughItsReplyIsQueued) {
  CFetchSession session(FetchToolPath(), std::chrono::milliseconds(50));
  bool bDelivered = false;
  const unsigned long nId =
      session.Start(Get(CannedReplyUrl(Base(), 200, "late")), 60000, [&](CFetchSession::Result) { bDelivered = true; });
  // The helper ends once idle, which is after the reply has been handed on.
  for (int n = 0; n < 3000 && session.HelperRuns() == 0; ++n) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(WaitUntilNoHelper(session));
  ASSERT_EQ(session.HelperRuns(), 1);
  session.Cancel(nId);
  EXPECT_EQ(WhyNot(FetchNow(session, CFetchRequest{}, 1000)), "");
  EXPECT_FALSE(bDelivered);
}

TEST(FetchSessionTest, ACancelledRequestIsNeverDeliveredAndTheIdleHelperEnds) {
  const CSilentListener listener;
  ASSERT_NE(listener.Port(), 0);
  const std::string path = FetchToolPath();
  ASSERT_FALSE(path.empty());
  CFetchSession session(path, std::chrono::milliseconds(50));
  // Bounds far past the test's own time-out: only the cancel can end this run.
  const CFetchRequest request{"http://127.0.0.1:" + std::to_string(listener.Port()) + "/api/platform", 600000, 600000,
                              "", ""};
  bool bDelivered = false;
  const unsigned long nId = session.Start(request, 600000, [&](CFetchSession::Result) { bDelivered = true; });
  while (!listener.HasPendingConnection()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  session.Cancel(nId);  // the GET is under way
  EXPECT_TRUE(WaitUntilNoHelper(session)) << "the helper, still at the abandoned GET, ends once idle";
  // The GUI thread's tasks run in order: once a later request's failure has arrived, an
  // earlier delivery would have come too.
  EXPECT_EQ(WhyNot(FetchNow(session, CFetchRequest{}, 1000)), "");
  EXPECT_FALSE(bDelivered);
}

}  // namespace
