#include "platform/qt/qt_main_backend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <thread>

using namespace platform;

TEST(QtMainBackend, WorkerHopsAndTimersRunOnTheQtMainThread) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  QtMainBackend backend;
  const auto mainId = std::this_thread::get_id();

  std::atomic<bool> syncOnMain{false};
  std::atomic<int> timerShots{0};
  Timer repeating;
  repeating.Start(0.005, true, [&] {
    if (++timerShots == 3) repeating.Stop();
  });
  std::thread worker([&] {
    RunOnMainSync([&] { syncOnMain = std::this_thread::get_id() == mainId; });
    RunOnMain([] { QTimer::singleShot(100, [] { QCoreApplication::quit(); }); });
  });
  QTimer::singleShot(10000, [] { QCoreApplication::quit(); });
  app.exec();
  worker.join();
  EXPECT_TRUE(syncOnMain.load());
  EXPECT_EQ(timerShots.load(), 3);
}
