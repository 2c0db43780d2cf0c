/*
 * Checks the parallel loops, task groups, serial queue and semaphore under real threads. The loops
 * are judged by counting how often each index is visited or how many calls the range was cut into.
 * The other tests hold tasks back with short sleeps or a semaphore and then look at what a wait
 * lets through. Most waits that could hang have a time limit, so a lost wake-up there fails the
 * test instead of stopping it.
 */
#include "platform/dispatch.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/machine.h"

using namespace platform;

TEST(Dispatch, ParallelForCoversEveryIndexExactlyOnceUnderContention) {
  struct Case { size_t count, block; };
  // The cases cover uneven ends and a block larger than the range: 7 by 3 leaves a last block of
  // 1, and 100003 by 64 leaves 35 after 1562 full blocks.
  const Case cases[] = {{1, 1}, {7, 3}, {1000, 1}, {100003, 64}, {4096, 4096}, {10, 100}};
  for (const auto& c : cases) {
    std::vector<std::atomic<int>> hits(c.count);
    // Keep the pool busy with other work while the loop runs.
    DispatchGroup noise;
    for (int i = 0; i < 8; ++i) noise.Async([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
    ParallelFor(c.count, c.block, [&](size_t b, size_t e) {
      // A failed ASSERT only leaves this lambda. The block's hits then stay 0.
      ASSERT_LE(e - b, c.block);
      for (size_t i = b; i < e; ++i) hits[i].fetch_add(1);
    });
    for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(hits[i].load(), 1) << "count " << c.count << " index " << i;
  }
}

// A thread allowed one processor runs the whole range itself in one call; otherwise the range is
// split into blocks as ParallelFor splits it.
TEST(Dispatch, ParallelForOnCoresRunsInlineOnOneProcessor) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  int first = 0;
  while (!CPU_ISSET(first, &allowed)) ++first;
  // Affinity set with pid 0 applies to the calling thread alone, so the pinning is done in a
  // thread of its own and the test's thread keeps its processors for the second half.
  std::thread pinned([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    std::vector<std::pair<size_t, size_t>> calls;
    const std::thread::id caller = std::this_thread::get_id();
    ParallelForOnCores(1000, 10, [&](size_t b, size_t e) {
      EXPECT_EQ(std::this_thread::get_id(), caller);
      // The vector has no lock, which holds only because every call is expected on the calling
      // thread.
      calls.emplace_back(b, e);
    });
    EXPECT_EQ(calls, (std::vector<std::pair<size_t, size_t>>{{0, 1000}}));
  });
  pinned.join();
  if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "one processor only";
  std::vector<std::atomic<int>> hits(1000);
  ParallelForOnCores(hits.size(), 10, [&](size_t b, size_t e) {
    EXPECT_LE(e - b, 10u);
    for (size_t i = b; i < e; ++i) hits[i].fetch_add(1);
  });
  for (size_t i = 0; i < hits.size(); ++i) ASSERT_EQ(hits[i].load(), 1) << "index " << i;
}

// With four tasks per pool thread, every pool thread can be inside a task that waits for its own
// inner loop. The loops must still advance, and the limit of 30 turns a deadlock into a failure. A
// pool of 8 gives 32 tasks and a sum of 32000.
TEST(Dispatch, NestedParallelForInsidePoolTasksDoesNotDeadlock) {
  std::atomic<long> sum{0};
  DispatchGroup group;
  for (int t = 0; t < 4 * PoolThreadCount(); ++t)
    group.Async([&] { ParallelFor(1000, 10, [&](size_t b, size_t e) { sum += static_cast<long>(e - b); }); });
  ASSERT_TRUE(group.WaitFor(30));
  EXPECT_EQ(sum.load(), 4L * PoolThreadCount() * 1000);
}

TEST(Dispatch, GroupWaitReturnsOnlyAfterAllWork) {
  std::atomic<int> done{0};
  DispatchGroup group;
  for (int i = 0; i < 20; ++i)
    group.Async([&, i] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1 + i % 5));
      done++;
    });
  group.Wait();
  EXPECT_EQ(done.load(), 20);
}

TEST(Dispatch, GroupWaitForTimesOutWhileWorkRuns) {
  Semaphore release;
  DispatchGroup group;
  // The task cannot end before the signal, so the first wait is sure to time out. The second shows
  // that a timed-out wait leaves the group usable.
  group.Async([&] { release.Wait(); });
  EXPECT_FALSE(group.WaitFor(0.05));
  release.Signal();
  EXPECT_TRUE(group.WaitFor(10));
}

TEST(Dispatch, GroupNotifyRunsAfterTheLastTask) {
  std::atomic<int> done{0};
  std::atomic<int> seenAtNotify{-1};
  Semaphore notified;
  DispatchGroup group;
  for (int i = 0; i < 10; ++i)
    group.Async([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      done++;
    });
  group.Notify([&] {
    // The value is stored before the signal, so the test reads it only after the callback has
    // written it.
    seenAtNotify = done.load();
    notified.Signal();
  });
  ASSERT_TRUE(notified.WaitFor(10));
  EXPECT_EQ(seenAtNotify.load(), 10);
}

TEST(Dispatch, EnterLeaveBracketsOutsideWork) {
  DispatchGroup group;
  // Enter comes before the thread starts; otherwise the wait could find an empty group and return
  // at once.
  group.Enter();
  std::thread t([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    group.Leave();
  });
  EXPECT_TRUE(group.WaitFor(10));
  t.join();
}

TEST(Dispatch, SerialQueueRunsInOrderOneAtATime) {
  std::vector<int> order;
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  {
    SerialQueue q;
    for (int i = 0; i < 200; ++i)
      q.Async([&, i] {
        // fetch_add returns the count before the addition, so anything but 0 means another task is
        // still inside.
        if (inside.fetch_add(1) != 0) overlapped = true;
        order.push_back(i);
        inside--;
      });
    // The empty Sync waits behind the 200 queued tasks, which makes it valid to read the unlocked
    // vector next.
    q.Sync([] {});
    EXPECT_EQ(order.size(), 200u);
  }
  EXPECT_FALSE(overlapped.load());
  for (int i = 0; i < 200; ++i) ASSERT_EQ(order[i], i);
}

TEST(Dispatch, SemaphoreCountsSignals) {
  Semaphore s(2);
  EXPECT_TRUE(s.WaitFor(0));
  EXPECT_TRUE(s.WaitFor(0));
  EXPECT_FALSE(s.WaitFor(0.01));
  std::thread t([&] { s.Signal(); });
  EXPECT_TRUE(s.WaitFor(10));
  t.join();
}

// Inside a scope (nested or not) the range runs inline on the caller; once the outer scope ends
// it is split again.
TEST(Dispatch, InlineParallelScopeKeepsTheRangeOnTheCallerUntilItEnds) {
  // Returns how many calls the range was cut into and whether one of them ran off the calling
  // thread. The lock is needed because split blocks may run at the same time.
  const auto calls = [] {
    size_t n = 0;
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> elsewhere{false};
    std::mutex mutex;
    ParallelForOnCores(1000, 10, [&](size_t, size_t) {
      const std::lock_guard<std::mutex> lock(mutex);
      ++n;
      if (std::this_thread::get_id() != caller) elsewhere = true;
    });
    return std::make_pair(n, elsewhere.load());
  };
  {
    const InlineParallelScope outer;
    {
      const InlineParallelScope inner;
      EXPECT_EQ(calls(), std::make_pair(size_t{1}, false));
    }
    EXPECT_EQ(calls(), std::make_pair(size_t{1}, false)) << "the inner scope's end left the outer in force";
  }
  if (ProcessorCount() < 2) GTEST_SKIP() << "one processor: always inline";
  // 1000 indices in blocks of 10 make 100 calls. Only the count is checked, since which threads
  // take the blocks is left open.
  EXPECT_EQ(calls().first, 100u);
}
