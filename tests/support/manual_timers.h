// A main-thread back end whose timers run on a clock the test advances; queued tasks go to the
// back end it replaces (or run at once without one). Installed for its lifetime.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/main_thread.h"

namespace testsupport {

class ManualTimers : public platform::MainBackend {
 public:
  // previous: the back end restored afterwards (null: the plain loop).
  explicit ManualTimers(platform::MainBackend* previous = nullptr) : previous_(previous) {
    platform::SetMainBackend(this);
  }
  ~ManualTimers() override { platform::SetMainBackend(previous_); }

  void Post(platform::Task task) override {
    if (previous_) {
      previous_->Post(std::move(task));
    } else {
      task();
    }
  }
  uint64_t StartTimer(double seconds, bool repeat, platform::Task task) override {
    const uint64_t id = next_++;
    timers_[id] = {now_ + seconds, seconds, repeat, std::move(task)};
    ++started_;
    return id;
  }
  void StopTimer(uint64_t id) override { timers_.erase(id); }

  // Moves the clock on, firing the timers that fall due on the way in time order.
  void Advance(double seconds) {
    const double end = now_ + seconds;
    for (;;) {
      auto due = timers_.end();
      for (auto it = timers_.begin(); it != timers_.end(); ++it)
        if (it->second.due <= end && (due == timers_.end() || it->second.due < due->second.due)) due = it;
      if (due == timers_.end()) break;
      now_ = due->second.due;
      platform::Task task = due->second.task;
      if (due->second.repeat) {
        due->second.due += due->second.interval;
      } else {
        timers_.erase(due);
      }
      task();
    }
    now_ = end;
  }
  size_t PendingCount() const { return timers_.size(); }

 private:
  struct Entry {
    double due, interval;
    bool repeat;
    platform::Task task;
  };
  platform::MainBackend* previous_;
  std::map<uint64_t, Entry> timers_;
  uint64_t next_ = 1;
  int started_ = 0;
  double now_ = 0;
};

}  // namespace testsupport
