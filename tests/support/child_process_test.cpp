// The end-to-end tests' child process: the status Wait reports, whoever reaps the child.
#include "e2e/child_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

using namespace std::chrono_literals;

// Exit code 3 shows that the code itself comes through; 0 alone would also match a status that was
// never filled in.
TEST(ChildProcess, WaitReportsTheStatusOfAChildItReaps) {
  for (const int code : {0, 3}) {
    e2e::ChildProcess child;
    ASSERT_TRUE(child.Start({"sh", "-c", "exit " + std::to_string(code)}));
    const auto status = child.Wait(10s);
    ASSERT_TRUE(status) << "no end within the deadline";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), code);
    EXPECT_FALSE(child.IsRunning());
  }
}

TEST(ChildProcess, AChildReapedElsewhereIsNeverACleanExit) {
  e2e::ChildProcess child;
  ASSERT_TRUE(child.Start({"sh", "-c", "exit 0"}));
  int status = -1;
  // This blocks until the child has ended and takes its status, so the waitpid inside Wait finds
  // no child and fails with ECHILD.
  ASSERT_GT(waitpid(-1, &status, 0), 0) << "the child was reaped by someone else";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto reported = child.Wait(10s);
  ASSERT_TRUE(reported);
  EXPECT_EQ(*reported, -1) << "its status is unknown here";
  EXPECT_FALSE(child.IsRunning());
}

}  // namespace
