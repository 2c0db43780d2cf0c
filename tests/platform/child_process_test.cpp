/*
 * Runs small system commands through ChildProcess::Run and checks the result it returns. `started`
 * and `exited` tell a child that never ran from one that was killed, and Succeeded() is false for
 * a nonzero exit as well as for a killed child. The working folder, input, time limit and cancel
 * request go in through ChildOptions.
 */
#include "platform/child_process.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/test_paths.h"

using namespace platform;

TEST(ChildProcess, CapturesOutputErrorAndExitStatus) {
  auto r = ChildProcess::Run({"sh", "-c", "echo out; echo err >&2; exit 3"});
  ASSERT_TRUE(r.started);
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.exitStatus, 3);
  EXPECT_EQ(r.out, "out\n");
  EXPECT_EQ(r.err, "err\n");
  EXPECT_FALSE(r.Succeeded());
}

TEST(ChildProcess, ArgumentsAreNotInterpretedByAShell) {
  auto r = ChildProcess::Run({"printf", "%s|", "a b", "$HOME", "; rm -rf x"});
  ASSERT_TRUE(r.Succeeded());
  EXPECT_EQ(r.out, "a b|$HOME|; rm -rf x|");
}

TEST(ChildProcess, RunsInTheWorkingFolder) {
  testsupport::TempDir dir;
  ChildOptions o;
  o.workingDir = dir.str();
  auto r = ChildProcess::Run({"pwd"}, o);
  ASSERT_TRUE(r.Succeeded());
  EXPECT_EQ(r.out, dir.str() + "\n");
}

// The input is larger than a default Linux pipe holds (64 KiB), and `cat` writes while it reads,
// so input and output must be served together or both processes would block.
TEST(ChildProcess, FeedsStandardInputAndReadsLargeOutput) {
  ChildOptions o;
  o.standardInput = std::string(300000, 'x');
  auto r = ChildProcess::Run({"cat"}, o);
  ASSERT_TRUE(r.Succeeded());
  EXPECT_EQ(r.out.size(), 300000u);
}

TEST(ChildProcess, ChildPastItsLimitIsKilledAndReported) {
  ChildOptions o;
  o.timeoutSeconds = 0.3;
  const auto start = std::chrono::steady_clock::now();
  auto r = ChildProcess::Run({"sleep", "30"}, o);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(r.started);
  EXPECT_TRUE(r.timedOut);
  EXPECT_FALSE(r.exited);
  EXPECT_FALSE(r.Succeeded());
  EXPECT_NE(r.error.find("time limit"), std::string::npos);
  EXPECT_LT(took, 10.0);
}

TEST(ChildProcess, CancelKillsTheChild) {
  ChildOptions o;
  int asks = 0;
  // The first ask answers no and the second yes, so the request must be polled while the child
  // runs.
  o.cancelRequested = [&] { return ++asks >= 2; };
  auto r = ChildProcess::Run({"sleep", "30"}, o);
  EXPECT_TRUE(r.cancelled);
  EXPECT_FALSE(r.Succeeded());
}

TEST(ChildProcess, MissingProgramIsAnError) {
  auto r = ChildProcess::Run({"/nonexistent/program-xyz"});
  EXPECT_FALSE(r.started);
  EXPECT_FALSE(r.error.empty());
}
