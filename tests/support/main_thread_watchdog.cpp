/*
 * Runs the wait on a second thread that takes the main-thread mark, while the caller polls a flag
 * until the deadline and after it pumps the plain loop until the wait ends.
 */
#include "support/main_thread_watchdog.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/dispatch.h"
#include "platform/main_thread.h"

namespace testsupport {

bool MainThreadWaitEnds(const std::function<void()>& wait, double seconds) {
  std::atomic<bool> ended{false};
  platform::Semaphore marked;
  std::thread waiter([&] {
    platform::MarkMainThread();
    marked.Signal();
    wait();
    ended = true;
  });
  // The time limit starts only once the waiter is marked.
  marked.Wait();
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(seconds));
  while (!ended && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Read before the pumping below, so a wait that ends only with its help counts as late.
  const bool inTime = ended;
  auto& loop = platform::DefaultPlainLoop();
  while (!ended) {
    loop.ProcessPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  waiter.join();
  platform::MarkMainThread();
  // The loop's copies of hops the waiter ran: they find them taken.
  loop.ProcessPending();
  return inTime;
}

}  // namespace testsupport
