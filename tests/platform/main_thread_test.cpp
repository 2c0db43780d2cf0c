/*
 * Tests how work reaches the main thread: tasks queued with RunOnMain, hops whose caller waits in
 * RunOnMainSync, and timers. The test's own thread plays the main thread by calling MarkMainThread
 * and then driving the plain loop by hand. A hop can be served from two sides, by the loop or by a
 * wait of the main thread, and must run once whichever takes it. The loop is shared by the tests,
 * so several empty it first with ProcessPending.
 */
#include "platform/main_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/dispatch.h"
#include "support/main_thread_watchdog.h"

using namespace platform;

TEST(MainThread, RunOnMainSyncFromWorkerRunsOnMainThread) {
  auto& loop = DefaultPlainLoop();
  MarkMainThread();
  const auto mainId = std::this_thread::get_id();
  std::atomic<bool> ranOnMain{false};
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    RunOnMainSync([&] { ranOnMain = std::this_thread::get_id() == mainId && IsMainThread(); });
    returned = true;
  });
  // The loop has to run before the join: the worker stays inside RunOnMainSync until its hop has
  // run here, and joining first would leave both threads waiting.
  ASSERT_TRUE(loop.RunUntil([&] { return returned.load(); }, 10));
  worker.join();
  EXPECT_TRUE(ranOnMain.load());
}

TEST(MainThread, RunOnMainSyncOnMainThreadRunsAtOnce) {
  MarkMainThread();
  bool ran = false;
  // Nothing drives the loop here, so a call that queued the task and waited for it would never
  // return.
  RunOnMainSync([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(MainThread, RunOnMainKeepsOrder) {
  auto& loop = DefaultPlainLoop();
  MarkMainThread();
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) RunOnMain([&, i] { order.push_back(i); });
  // The count returned is the number of tasks run, so this also shows that nothing else was
  // queued.
  EXPECT_EQ(loop.ProcessPending(), 5);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(MainThread, OneShotTimerFiresOnce) {
  auto& loop = DefaultPlainLoop();
  int fired = 0;
  Timer t;
  t.Start(0.01, false, [&] { fired++; });
  EXPECT_TRUE(t.IsActive());
  // Ten times the interval, long enough for a timer that wrongly repeated to show itself.
  loop.RunFor(0.1);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST(MainThread, RepeatingTimerFiresUntilStopped) {
  auto& loop = DefaultPlainLoop();
  int fired = 0;
  Timer t;
  t.Start(0.005, true, [&] {
    // Stopping a timer from within its own callback is allowed. The 0.2 seconds below have room
    // for about forty shots, so a count of 3 proves that the stop took effect.
    if (++fired == 3) t.Stop();
  });
  loop.RunFor(0.2);
  EXPECT_EQ(fired, 3);
}

TEST(MainThread, DestroyedTimerNeverFires) {
  auto& loop = DefaultPlainLoop();
  int fired = 0;
  {
    Timer t;
    t.Start(0.01, false, [&] { fired++; });
  }
  // The loop did not run while the timer existed, so a shot could only come now, after its
  // destruction.
  loop.RunFor(0.05);
  EXPECT_EQ(fired, 0);
}

TEST(MainThread, QuitEndsRun) {
  auto& loop = DefaultPlainLoop();
  // Plain bools are enough: the worker only queues the outer task, and both tasks run on this
  // thread.
  bool quit = false, later = false;
  std::thread worker([&] {
    RunOnMain([&] {
      quit = true;
      loop.Quit();
      RunOnMain([&] { later = true; });  // queued after the quit: left for the next run
    });
  });
  loop.Run();
  worker.join();
  EXPECT_TRUE(quit) << "Run returned before Quit was called";
  EXPECT_FALSE(later) << "Run went on after Quit";
  EXPECT_EQ(loop.ProcessPending(), 1);
  EXPECT_TRUE(later);
}

// The main thread waits for pool work whose worker hops onto the main thread: each wait runs the
// hops itself.
TEST(MainThread, MainThreadWaitsServeTheSyncHopsOfTheWorkersTheyWaitFor) {
  struct Case {
    const char* name;
    std::function<void(const Task& work)> runAndWait;
  };
  const Case cases[] = {
      {"group Wait",
       [](const Task& work) {
         DispatchGroup group;
         group.Async(work);
         group.Wait();
       }},
      {"group WaitFor",
       [](const Task& work) {
         DispatchGroup group;
         group.Async(work);
         EXPECT_TRUE(group.WaitFor(60));
       }},
      {"group destroyed",
       [](const Task& work) {
         DispatchGroup group;
         group.Async(work);
       }},
      {"serial queue destroyed",
       [](const Task& work) {
         SerialQueue queue;
         queue.Async(work);
       }},
  };
  DefaultPlainLoop().ProcessPending();
  for (const auto& c : cases) {
    std::atomic<int> hops{0};
    std::atomic<bool> hopOnWaiter{true};
    const bool ended = testsupport::MainThreadWaitEnds(
        [&] {
          // Taken inside the lambda, so it is the id of the thread that does the waiting.
          const auto waiterId = std::this_thread::get_id();
          c.runAndWait([&] {
            // Three hops one after another: the wait must go back to serving after each, not just
            // look once when it begins.
            for (int k = 0; k < 3; ++k) {
              RunOnMainSync([&] {
                if (std::this_thread::get_id() != waiterId) hopOnWaiter = false;
                ++hops;
              });
            }
          });
        },
        20);
    EXPECT_TRUE(ended) << c.name << ": the main thread's wait never ended";
    EXPECT_EQ(hops.load(), 3) << c.name;
    EXPECT_TRUE(hopOnWaiter.load()) << c.name << ": a hop ran off the waiting main thread";
  }
}

// Two workers wait on hops A and B, listed in that order; A's task waits for B's worker. Serving A
// must leave B listed for the wait inside A.
TEST(MainThread, AHopThatWaitsForWorkersFindsTheHopsBehindIt) {
  DefaultPlainLoop().ProcessPending();
  std::atomic<bool> ranA{false}, ranB{false};
  const bool ended = testsupport::MainThreadWaitEnds(
      [&] {
        DispatchGroup first, second;
        Semaphore posting;
        first.Async([&] {
          // Signalled before the hop, because RunOnMainSync does not return until the hop has run.
          // The signal says only that the worker is about to post, hence the short sleep after
          // each posting.Wait.
          posting.Signal();
          RunOnMainSync([&] {
            second.Wait();
            ranA = true;
          });
        });
        posting.Wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // A is listed
        second.Async([&] {
          posting.Signal();
          RunOnMainSync([&] { ranB = true; });
        });
        posting.Wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // B is listed behind A
        // This wait takes A, whose task waits for the second group and must find B from in there.
        // If the outer wait had taken both hops off the list at once, the inner one would see
        // nothing and never end.
        first.Wait();
      },
      20);
  EXPECT_TRUE(ended) << "the hop waiting for the second worker never ended";
  EXPECT_TRUE(ranA.load());
  EXPECT_TRUE(ranB.load());
}

TEST(MainThread, AHopRunsOnceWhicheverSideTakesIt) {
  auto& loop = DefaultPlainLoop();
  MarkMainThread();
  loop.ProcessPending();
  for (const bool backendFirst : {true, false}) {
    std::atomic<int> runs{0};
    std::atomic<bool> returned{false};
    std::thread worker([&] {
      RunOnMainSync([&] { ++runs; });
      returned = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The worker may not have posted its hop yet, so one look is not enough; the deadline keeps a
    // lost hop from looping forever.
    while (runs == 0 && std::chrono::steady_clock::now() < deadline) {
      if (backendFirst) loop.ProcessPending();
      else RunPendingSyncHops();
    }
    worker.join();
    EXPECT_TRUE(returned.load());
    // The other side finds the hop taken.
    EXPECT_EQ(RunPendingSyncHops(), 0) << backendFirst;
    // The loop may still hold an entry for a hop that the other side ran; processing it must not
    // run the task again.
    loop.ProcessPending();
    EXPECT_EQ(runs.load(), 1) << backendFirst;
  }
}

TEST(MainThread, OnlyTheMainThreadRunsPendingSyncHops) {
  auto& loop = DefaultPlainLoop();
  MarkMainThread();
  loop.ProcessPending();
  std::atomic<bool> ran{false};
  std::thread worker([&] { RunOnMainSync([&] { ran = true; }); });
  // Starts at -1 so that the 0 expected below can only come from the call itself.
  int ranElsewhere = -1;
  // Another thread, while the hop is surely queued or about to be: it never takes it.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::thread other([&] { ranElsewhere = RunPendingSyncHops(); });
  other.join();
  EXPECT_EQ(ranElsewhere, 0);
  EXPECT_FALSE(ran.load());
  // Now the main thread serves the hop, which also lets the worker return and be joined.
  ASSERT_TRUE(loop.RunUntil([&] { return ran.load(); }, 20));
  worker.join();
}
