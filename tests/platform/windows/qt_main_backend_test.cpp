#include "platform/qt/qt_main_backend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <thread>

#include "platform/dispatch.h"

using namespace platform;

namespace {

// A Qt application whose event loop is the main thread's back end.
struct QtMainApp {
  int argc = 1;
  char name[5] = "test";
  char* argv[2] = {name, nullptr};
  QCoreApplication app{argc, argv};
  QtMainBackend backend;
};

}  // namespace

TEST(QtMainBackend, WorkerHopsAndTimersRunOnTheQtMainThread) {
  QtMainApp qt;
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
  qt.app.exec();
  worker.join();
  EXPECT_TRUE(syncOnMain.load());
  EXPECT_EQ(timerShots.load(), 3);
}

// The program's main thread waits for a worker that is inside RunOnMainSync, outside Qt's event
// loop (a controller going while its run still reports progress): the wait serves the hop.
TEST(QtMainBackend, AMainThreadWaitServesTheHopOfTheWorkerItWaitsFor) {
  QtMainApp qt;
  const auto mainId = std::this_thread::get_id();
  std::atomic<bool> hopOnMain{false};
  std::atomic<bool> later{false};
  DispatchGroup group;
  group.Async([&] {
    RunOnMain([&] { later = true; });
    RunOnMainSync([&] { hopOnMain = std::this_thread::get_id() == mainId; });
  });
  // A limited wait: without the hop served it times out instead of hanging the program.
  EXPECT_TRUE(group.WaitFor(30));
  EXPECT_TRUE(hopOnMain.load());
  EXPECT_FALSE(later.load()) << "only the hop runs inside the wait; queued tasks stay for the event loop";
  // Frees a stuck worker, then runs what was queued.
  while (!group.WaitFor(0.01)) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(later.load());
}
