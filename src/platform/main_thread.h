// The main thread: hops onto it from any thread, and timers that fire on it. The program installs
// the Qt back end; logic tests use the plain loop, driven by the test itself.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

using Task = std::function<void()>;

// What runs tasks and timers on the main thread.
class MainBackend {
 public:
  virtual ~MainBackend() = default;
  virtual void Post(Task task) = 0;
  // Returns a timer id; a repeating timer fires every `seconds` until stopped.
  virtual uint64_t StartTimer(double seconds, bool repeat, Task task) = 0;
  virtual void StopTimer(uint64_t id) = 0;
};

// Installs `backend` (not owned) and makes the calling thread the main thread; nullptr returns to
// the plain loop.
void SetMainBackend(MainBackend* backend);
// Makes the calling thread the main thread (the thread that created the plain loop otherwise).
void MarkMainThread();
bool IsMainThread();

// Queues `task` to run on the main thread.
void RunOnMain(Task task);
// Runs `task` on the main thread and returns when it finished; runs it at once on the main thread.
void RunOnMainSync(const Task& task);
// On the main thread: runs the tasks that workers are waiting for in RunOnMainSync and that the
// back end has not run yet; returns how many ran. A main-thread wait for workers calls this, so
// that a worker hopping onto the main thread cannot deadlock it. Only these hops run: tasks queued
// with RunOnMain and timers stay for the back end.
int RunPendingSyncHops();

// A one-shot or repeating timer on the main thread; stopped when destroyed.
class Timer {
 public:
  Timer() = default;
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void Start(double seconds, bool repeat, Task task);
  void Stop();
  bool IsActive() const { return active_ && *active_; }

 private:
  uint64_t id_ = 0;
  std::shared_ptr<std::atomic<bool>> active_;
};

// The plain loop back end for logic tests and headless tools.
class PlainLoop : public MainBackend {
 public:
  PlainLoop();
  ~PlainLoop() override;
  void Post(Task task) override;
  uint64_t StartTimer(double seconds, bool repeat, Task task) override;
  void StopTimer(uint64_t id) override;

  // Runs tasks and due timers until Quit() is called.
  void Run();
  void Quit();
  // Runs until `pred` holds or `seconds` passed; returns whether `pred` held.
  bool RunUntil(const std::function<bool()>& pred, double seconds);
  // Runs for `seconds`.
  void RunFor(double seconds);
  // Runs every task that is queued now; returns how many ran.
  int ProcessPending();

 private:
  struct Impl;
  // Runs due timers and queued tasks, waiting at most until `until`; returns whether any ran.
  bool RunOnce(std::chrono::steady_clock::time_point until);
  std::unique_ptr<Impl> impl_;
};

// The process's plain loop (used when no other back end is installed).
PlainLoop& DefaultPlainLoop();

}  // namespace platform
