// A main-thread back end that holds the tasks workers queue until the test runs them, so a test can
// look at a window between a worker's end and the handling of what it posted. Timers go to the back
// end it replaces; installed for its lifetime, and tasks still held then go to that back end.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/main_thread.h"

namespace testsupport {

class HeldMainPosts : public platform::MainBackend {
 public:
  explicit HeldMainPosts(platform::MainBackend* previous) : previous_(previous) { platform::SetMainBackend(this); }
  ~HeldMainPosts() override {
    platform::SetMainBackend(previous_);
    for (platform::Task& task : Take()) previous_->Post(std::move(task));
  }
  HeldMainPosts(const HeldMainPosts&) = delete;
  HeldMainPosts& operator=(const HeldMainPosts&) = delete;

  void Post(platform::Task task) override {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      held_.push_back(std::move(task));
    }
    posted_.notify_all();
  }
  uint64_t StartTimer(double seconds, bool repeat, platform::Task task) override {
    return previous_->StartTimer(seconds, repeat, std::move(task));
  }
  void StopTimer(uint64_t id) override { previous_->StopTimer(id); }

  // Waits until a task is held (at most `seconds`, a bound for a hung worker); whether one is.
  bool WaitForPost(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return posted_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !held_.empty(); });
  }
  // Main thread: runs the held tasks, then waits for more and runs them, until done() holds (at
  // most `seconds` of waiting); whether it holds.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      std::vector<platform::Task> tasks;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!posted_.wait_until(lock, until, [this] { return !held_.empty(); })) return done();
        tasks.swap(held_);
      }
      for (platform::Task& task : tasks) task();
    }
    return true;
  }

 private:
  std::vector<platform::Task> Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(held_, {});
  }

  platform::MainBackend* previous_;
  std::mutex mutex_;  // guards held_
  std::condition_variable posted_;
  std::vector<platform::Task> held_;
};

}  // namespace testsupport
