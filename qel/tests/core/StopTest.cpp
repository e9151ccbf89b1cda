/*
 * Checks the calls that print a formatted message and end the process with status 1, and the
 * warning that prints and returns. A stop would end the test program itself, so EXPECT_EXIT runs
 * it in a child process and matches the exit status and stderr.
 */
#include <gtest/gtest.h>

#include "qel/core/Stop.h"

namespace {

TEST(StopDeathTest, StopsWithStatusOne) {
  EXPECT_EXIT(qel::stop("ERROR: %s %d\n", "bad", 7), testing::ExitedWithCode(1), "ERROR: bad 7");
}

TEST(StopDeathTest, StopOnUsesTheStreamGiven) {
  // The empty pattern matches any stderr output, so only the status counts here.
  EXPECT_EXIT(
      {
        std::printf("warning first\n");
        qel::stopOn(stdout, "on stdout\n");
      },
      testing::ExitedWithCode(1), "");
  // The stderr matcher sees nothing of a stop written to stdout.
  EXPECT_EXIT(qel::stopOn(stdout, "quiet\n"), testing::ExitedWithCode(1), "^$");
}

}  // namespace

namespace {

TEST(WarnTest, PrefixesTheMessageOnStandardOutput) {
  testing::internal::CaptureStdout();
  qel::warn("child %s of node %s not found.\n", "a", "b");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING: child a of node b not found.\n");
}

TEST(RequireDeathTest, StopsOnlyWhenTheConditionFails) {
  // Must return normally, as it runs in the test process itself.
  qel::require(true, "never printed\n");
  EXPECT_EXIT(qel::require(false, "n must not be %d\n", 0), testing::ExitedWithCode(1),
              "n must not be 0");
}

}  // namespace
