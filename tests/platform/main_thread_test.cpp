#include "platform/main_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/dispatch.h"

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
  ASSERT_TRUE(loop.RunUntil([&] { return returned.load(); }, 10));
  worker.join();
  EXPECT_TRUE(ranOnMain.load());
}

TEST(MainThread, RunOnMainSyncOnMainThreadRunsAtOnce) {
  MarkMainThread();
  bool ran = false;
  RunOnMainSync([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(MainThread, RunOnMainKeepsOrder) {
  auto& loop = DefaultPlainLoop();
  MarkMainThread();
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) RunOnMain([&, i] { order.push_back(i); });
  EXPECT_EQ(loop.ProcessPending(), 5);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(MainThread, OneShotTimerFiresOnce) {
  auto& loop = DefaultPlainLoop();
  int fired = 0;
  Timer t;
  t.Start(0.01, false, [&] { fired++; });
  EXPECT_TRUE(t.IsActive());
  loop.RunFor(0.1);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST(MainThread, RepeatingTimerFiresUntilStopped) {
  auto& loop = DefaultPlainLoop();
  int fired = 0;
  Timer t;
  t.Start(0.005, true, [&] {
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
  loop.RunFor(0.05);
  EXPECT_EQ(fired, 0);
}

TEST(MainThread, QuitEndsRun) {
  auto& loop = DefaultPlainLoop();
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
