/*
 * Follows a status line from the calling thread to the installed sink and to the auto-run log. On
 * the main thread a line reaches the sink at once; from a worker, AddStatus0 leaves it for the
 * main loop, while AddStatus returns only after the main thread took it. A recording sink is
 * installed for as long as it lives, so its scope decides who receives the lines. The fixture
 * makes the test's thread the main one and empties the loop first, because the delivery checks
 * rely on both.
 */
#include "core/status_log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/user_notices.h"
#include "platform/main_thread.h"
#include "support/recording_status_sink.h"

namespace {

class StatusLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    // Work left in the shared loop by an earlier test must not be delivered to this test's sink.
    platform::DefaultPlainLoop().ProcessPending();
  }
  // A writer may hold references to a test's locals, so it must not stay installed for the next
  // test.
  void TearDown() override { SetAutoRunLogWriter(nullptr); }
};

TEST(StatusLineFormat, TimeStampPrefixOnlyWhenWanted) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  // Months count from 0 and years from 1900, so 4 is printed as 05.
  t.tm_mon = 4;
  t.tm_mday = 3;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  EXPECT_EQ(FormatStatusLine("Loaded 12 images", true, t), "[2026-05-03 09:05:03]: Loaded 12 images\n");
  EXPECT_EQ(FormatStatusLine("Loaded 12 images", false, t), "Loaded 12 images\n");
}

TEST_F(StatusLogTest, LinesFromAWorkerReachTheSinkInOrderOnTheMainThread) {
  testsupport::RecordingStatusSink sink;
  std::mutex loggedMutex;
  std::vector<std::string> logged;
  SetAutoRunLogWriter([&](const std::string& text) {
    // The writer may be called on the worker's thread, so the list is locked.
    std::lock_guard<std::mutex> lock(loggedMutex);
    logged.push_back(text);
  });
  std::thread worker([] {
    for (int i = 0; i < 50; ++i) AddStatus0("line " + std::to_string(i), i % 2 == 0);
  });
  // The join succeeds although the loop has not run, so AddStatus0 does not wait for the main
  // thread.
  worker.join();
  EXPECT_EQ(sink.Count(), 0u) << "worker lines wait for the main loop";
  platform::DefaultPlainLoop().ProcessPending();
  const auto lines = sink.Lines();
  ASSERT_EQ(lines.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(lines[i].text, "line " + std::to_string(i));
    EXPECT_EQ(lines[i].wantTimestamp, i % 2 == 0);
    EXPECT_TRUE(lines[i].onMainThread);
    EXPECT_EQ(logged[i], lines[i].text) << "every status line also goes to the auto-run log";
  }
}

TEST_F(StatusLogTest, AddStatusFromAWorkerReturnsAfterTheMainThreadTookTheLine) {
  testsupport::RecordingStatusSink sink;
  std::atomic<bool> returned{false};
  std::atomic<size_t> seenAtReturn{0};
  std::thread worker([&] {
    AddStatus("Plate solving finished", false);
    // Counted on the worker right after the call, before the main thread can be asked anything
    // else.
    seenAtReturn = sink.Count();
    returned = true;
  });
  // The loop has to run before the join: the worker is waiting for this thread, and joining first
  // would block both.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return returned.load(); }, 10));
  worker.join();
  EXPECT_EQ(seenAtReturn.load(), 1u);
  EXPECT_FALSE(sink.Lines()[0].wantTimestamp);
}

TEST_F(StatusLogTest, MainThreadLinesAndClearAreImmediate) {
  testsupport::RecordingStatusSink sink;
  AddStatusString("first");
  AddStatus("second", true);
  ASSERT_EQ(sink.Count(), 2u);
  EXPECT_TRUE(sink.Lines()[0].wantTimestamp);
  ClearStatusLog();
  EXPECT_EQ(sink.ClearCount(), 1);
  // A null text is logged as an empty line. It is at index 0 because the clear emptied the
  // recorder.
  AddStatus(nullptr, false);
  EXPECT_EQ(sink.Lines().at(0).text, "");
}

// A sink removed before one installed after it (a window torn down before a test's recorder) is
// never handed a line again: the lines go to the latest sink still installed.
TEST_F(StatusLogTest, ASinkRemovedOutOfOrderGetsNoMoreLines) {
  // Held by pointer so that it can be destroyed before the sink installed after it, which plain
  // scopes do not allow.
  auto first = std::make_unique<testsupport::RecordingStatusSink>();
  testsupport::RecordingStatusSink* firstSeen = first.get();
  {
    testsupport::RecordingStatusSink second;
    AddStatusString("to the second");
    EXPECT_EQ(firstSeen->Count(), 0u);
    EXPECT_EQ(second.Count(), 1u);
    first.reset();
    EXPECT_EQ(GetStatusSink(), &second);
    AddStatusString("still to the second");
    EXPECT_EQ(second.Count(), 2u);
  }
  // Removing the second sink must not bring back the first, which no longer exists.
  EXPECT_EQ(GetStatusSink(), nullptr);
}

}  // namespace
