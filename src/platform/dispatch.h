// Thread pool, groups, parallel-for, serial queue and counting semaphore: the stand-in for the
// global dispatch queues. One pool sized to the processor count serves the whole process.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

using Task = std::function<void()>;

// Runs a task on the global pool.
void DispatchAsync(Task task);

// Runs a task on a new thread of its own, detached (for work that blocks on pool tasks); throws
// std::system_error when the thread cannot be started.
void StartThread(Task task);

// Runs one queued pool task on the calling thread if there is one; returns whether it ran one.
// Threads that wait for pool work call this so that waiting inside a pool task cannot deadlock.
bool RunOnePendingTask();

// Number of threads of the global pool.
int PoolThreadCount();

// A set of tasks that can be waited for as a whole.
class DispatchGroup {
 public:
  DispatchGroup();
  ~DispatchGroup();
  DispatchGroup(const DispatchGroup&) = delete;
  DispatchGroup& operator=(const DispatchGroup&) = delete;

  void Async(Task task);
  // Manual bracketing of work that is not started through Async.
  void Enter();
  void Leave();
  // Returns when every task of the group has finished; on the main thread it runs their sync hops.
  void Wait();
  // Waits at most `seconds`; returns true when the group finished.
  bool WaitFor(double seconds);
  // Runs `task` on the pool once the group is empty (at once if it is empty now).
  void Notify(Task task);

 private:
  struct State;
  static void LeaveState(const std::shared_ptr<State>& state);
  std::shared_ptr<State> state_;
};

// Calls body(begin, end) over [0, count) split into blocks of `blockSize` indices, on the pool and
// the calling thread; returns when every block has run.
void ParallelFor(size_t count, size_t blockSize, const std::function<void(size_t begin, size_t end)>& body);
// ParallelFor, or body(0, count) on the calling thread when the process may run on one processor
// only: there the pool's threads would take turns on that processor and only add their switching.
// Also inline while an InlineParallelScope lives on the calling thread.
void ParallelForOnCores(size_t count, size_t blockSize, const std::function<void(size_t begin, size_t end)>& body);

// While one lives on a thread, ParallelForOnCores on that thread runs its body there alone: for a
// task that is itself one of as many parallel tasks as the pool has threads (a file of a series),
// whose own split would only queue behind its siblings.
class InlineParallelScope {
 public:
  InlineParallelScope();
  ~InlineParallelScope();
  InlineParallelScope(const InlineParallelScope&) = delete;
  InlineParallelScope& operator=(const InlineParallelScope&) = delete;

 private:
  bool outer_;
};

// Runs its tasks one at a time, in order, on pool threads.
class SerialQueue {
 public:
  SerialQueue();
  ~SerialQueue();  // waits for queued tasks
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  void Async(Task task);
  void Sync(Task task);

 private:
  struct State;
  static void Drain(const std::shared_ptr<State>& state);
  std::shared_ptr<State> state_;
};

class Semaphore {
 public:
  explicit Semaphore(int initial = 0);
  void Signal();
  void Wait();
  // Returns false when `seconds` passed without a signal.
  bool WaitFor(double seconds);

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  int count_;
};

}  // namespace platform
