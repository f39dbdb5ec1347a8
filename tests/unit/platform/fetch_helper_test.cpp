// The fetch helper's protocol and its runs: what the client and gameclient-fetch say to
// each other, and how a run that is cancelled, hangs or answers nonsense ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/fetch_process.h"
#include "platform/fetch_tool_path.h"
#include "platform/fetch_wire.h"
#include "web_platform_process.h"

namespace {

TEST(FetchWireTest, RequestsAndRepliesComeBackAsTheyWent) {
  // Bytes that would end or split a field in a line- or separator-based format.
  const std::string awkward = std::string("a,b:c\n3:x,\0end", 14);
  const CFetchRequest request{"http://127.0.0.1:8/x?a=1," + awkward, 5000, 15000, "gameclient", awkward};
  const auto request2 = DecodeFetchRequest(EncodeFetchRequest(request));
  ASSERT_TRUE(request2);
  EXPECT_EQ(request2->m_strUrl, request.m_strUrl);
  EXPECT_EQ(request2->m_nConnectTimeoutMs, 5000);
  EXPECT_EQ(request2->m_nTotalTimeoutMs, 15000);
  EXPECT_EQ(request2->m_strAgent, "gameclient");
  EXPECT_EQ(request2->m_strSameOriginAs, awkward);

  for (const FetchOutcome outcome : {FetchOutcome::kOk, FetchOutcome::kStatusFailed, FetchOutcome::kTooLarge,
                                     FetchOutcome::kTransportError, FetchOutcome::kOtherOrigin}) {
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
      "24:gameclient-fetch reply 2," + reply.substr(28),                  // another version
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
}

// A stand-in helper: a shell script in a scratch folder.
class FakeHelper {
 public:
  explicit FakeHelper(const std::string& body) {
    char folder[] = "/tmp/lc-fetch-XXXXXX";
    m_folder = mkdtemp(folder);
    m_path = m_folder + "/helper";
    std::ofstream(m_path) << "#!/bin/sh\n" << body << "\n";
    chmod(m_path.c_str(), 0700);
  }
  ~FakeHelper() { std::filesystem::remove_all(m_folder); }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_folder;
  std::string m_path;
};

std::string WhyNot(const std::variant<CFetchReply, std::string>& ran) {
  const auto* pWhy = std::get_if<std::string>(&ran);
  return pWhy ? *pWhy : "(a reply)";
}

TEST(FetchProcessTest, RunsWithoutAnAnswerEndAsFailures) {
  const CFetchRequest request{"http://127.0.0.1:1/", 1000, 1000, "", ""};
  struct Case {
    const char* szName;
    std::string script;
    long nWaitMs;
    std::string expected;
  };
  const Case cases[] = {
      {"nonsense", "cat >/dev/null; echo nonsense", 60000, "the fetch helper ended without a reply"},
      {"silent exit", "exit 3", 60000, "the fetch helper ended without a reply"},
      // Stays past the wait bound with its output open: stopped at the bound.
      {"hangs", "exec sleep 600", 300, "the fetch helper did not answer in time"},
      {"endless", "exec cat /dev/zero", 60000, "the fetch helper's reply is too long"},
  };
  for (const Case& c : cases) {
    const FakeHelper helper(c.script);
    EXPECT_EQ(WhyNot(RunFetchTool(helper.Path(), request, c.nWaitMs, nullptr)), c.expected) << c.szName;
  }
  EXPECT_EQ(WhyNot(RunFetchTool("", request, 1000, nullptr)), "the fetch helper (gameclient-fetch) is missing");
  // An address past what the pipe holds (a package can name one) fails instead of waiting for ever.
  const FakeHelper helper("cat >/dev/null");
  const CFetchRequest huge{"http://127.0.0.1:1/" + std::string(1 << 20, 'a'), 1000, 1000, "", ""};
  EXPECT_EQ(WhyNot(RunFetchTool(helper.Path(), huge, 1000, nullptr)), "the request is too long");
  EXPECT_NE(WhyNot(RunFetchTool("/nonexistent/gameclient-fetch", request, 1000, nullptr)).find("cannot start"),
            std::string::npos);
}

TEST(FetchProcessTest, TheHelperGetsTheRequestAndIsReapedAfterItsReply) {
  // Echoes its request back inside a reply: the request arrived whole on standard input.
  const FakeHelper helper(
      "req=$(cat); printf '24:gameclient-fetch reply 1,1:0,3:200,0:,0:,%d:%s,' ${#req} \"$req\"; echo $$ > \"$0.pid\"");
  const CFetchRequest request{"http://127.0.0.1:1/a b", 1, 2, "agent", ""};
  const auto ran = RunFetchTool(helper.Path(), request, 60000, nullptr);
  ASSERT_TRUE(std::holds_alternative<CFetchReply>(ran)) << WhyNot(ran);
  EXPECT_EQ(std::get<CFetchReply>(ran).m_strBody, EncodeFetchRequest(request));
  int pid = 0;
  std::ifstream(helper.Path() + ".pid") >> pid;
  ASSERT_GT(pid, 0);
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid))) << "reaped, not left a zombie";
}

TEST(FetchProcessTest, CancellingStopsTheRealHelperMidRequest) {
  const CSilentListener listener;
  ASSERT_NE(listener.Port(), 0);
  const std::string path = FetchToolPath();
  ASSERT_FALSE(path.empty());
  // Bounds far past the test's own time-out: only the cancel can end this run.
  const CFetchRequest request{"http://127.0.0.1:" + std::to_string(listener.Port()) + "/api/platform", 600000, 600000,
                              "", ""};
  std::atomic<bool> cancel{false};
  std::thread canceller([&] {
    while (!listener.HasPendingConnection()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    cancel = true;  // the GET is under way
  });
  const auto ran = RunFetchTool(path, request, 600000, &cancel);
  canceller.join();
  EXPECT_EQ(WhyNot(ran), "the request was cancelled");
}

}  // namespace
