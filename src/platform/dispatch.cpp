// Global thread pool and the dispatch primitives built on it.
#include "platform/dispatch.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "platform/main_thread.h"

namespace platform {
namespace {

thread_local bool t_isPoolThread = false;
thread_local bool t_inlineParallel = false;

class ThreadPool {
 public:
  explicit ThreadPool(int threads) {
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
  }
  ~ThreadPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    cv_.notify_all();
    for (auto& t : workers_) t.join();
  }

  void Push(Task task) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    cv_.notify_one();
  }

  bool TryRunOne() {
    Task task;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (tasks_.empty()) return false;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    return true;
  }

  int Size() const { return static_cast<int>(workers_.size()); }

 private:
  void WorkerLoop() {
    t_isPoolThread = true;
    for (;;) {
      Task task;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

  std::mutex mutex_;  // guards tasks_ and stopping_
  std::condition_variable cv_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

ThreadPool& Pool() {
  static ThreadPool pool(std::max(2, ProcessorCount()));
  return pool;
}

// Waits until pred() holds. A pool thread that waits without a time limit runs queued pool tasks
// meanwhile, so that work waiting for other work cannot take every thread; other threads and
// waits with a limit only wait (a helped task could block them or outlast the limit). The main
// thread runs the hops that workers wait for in RunOnMainSync: the work it waits for may be one.
template <typename Pred>
bool HelpUntil(std::mutex& mutex, std::condition_variable& cv, Pred pred, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = seconds >= 1e8 ? Clock::time_point::max()
                                       : Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                            std::chrono::duration<double>(seconds));
  const bool onMain = IsMainThread();
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      if (pred()) return true;
    }
    if (onMain && RunPendingSyncHops() > 0) continue;
    if (seconds >= 1e8 && t_isPoolThread && RunOnePendingTask()) continue;
    std::unique_lock<std::mutex> lock(mutex);
    if (pred()) return true;
    const auto now = Clock::now();
    if (now >= deadline) return false;
    cv.wait_until(lock, std::min<Clock::time_point>(deadline, now + std::chrono::milliseconds(2)));
  }
}

}  // namespace

void DispatchAsync(Task task) { Pool().Push(std::move(task)); }
bool RunOnePendingTask() { return Pool().TryRunOne(); }
int PoolThreadCount() { return Pool().Size(); }

struct DispatchGroup::State {
  std::mutex mutex;  // guards pending and notifications
  std::condition_variable cv;
  int pending = 0;
  std::vector<Task> notifications;
};

DispatchGroup::DispatchGroup() : state_(std::make_shared<State>()) {}
DispatchGroup::~DispatchGroup() { Wait(); }

void StartThread(Task task) { std::thread(std::move(task)).detach(); }

void DispatchGroup::Enter() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  ++state_->pending;
}

void DispatchGroup::LeaveState(const std::shared_ptr<State>& state) {
  std::vector<Task> ready;
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    if (--state->pending == 0) ready.swap(state->notifications);
    state->cv.notify_all();
  }
  for (auto& t : ready) DispatchAsync(std::move(t));
}

void DispatchGroup::Leave() { LeaveState(state_); }

void DispatchGroup::Async(Task task) {
  Enter();
  // The task holds the state, not the group: the group may be gone once the waiter wakes.
  DispatchAsync([state = state_, task = std::move(task)] {
    task();
    LeaveState(state);
  });
}

void DispatchGroup::Wait() { WaitFor(1e12); }

bool DispatchGroup::WaitFor(double seconds) {
  auto& s = *state_;
  return HelpUntil(s.mutex, s.cv, [&s] { return s.pending == 0; }, seconds);
}

void DispatchGroup::Notify(Task task) {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->pending > 0) {
      state_->notifications.push_back(std::move(task));
      return;
    }
  }
  DispatchAsync(std::move(task));
}

void ParallelFor(size_t count, size_t blockSize, const std::function<void(size_t, size_t)>& body) {
  if (count == 0) return;
  blockSize = std::max<size_t>(1, blockSize);
  const size_t blocks = (count + blockSize - 1) / blockSize;
  if (blocks == 1) {
    body(0, count);
    return;
  }
  struct Shared {
    std::atomic<size_t> next{0};
    std::mutex mutex;  // guards running
    std::condition_variable cv;
    size_t running = 0;
  };
  auto shared = std::make_shared<Shared>();
  // A helper claims blocks until none is left; the caller waits only for blocks in flight, so a
  // helper that never got a thread (a busy pool) is not waited for.
  auto work = [shared, &body, count, blockSize, blocks] {
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(shared->mutex);
        ++shared->running;
      }
      const size_t b = shared->next.fetch_add(1);
      if (b < blocks) body(b * blockSize, std::min(count, (b + 1) * blockSize));
      bool done = b >= blocks;
      {
        std::lock_guard<std::mutex> lock(shared->mutex);
        --shared->running;
      }
      shared->cv.notify_all();
      if (done) return;
    }
  };
  const size_t helpers = std::min<size_t>(blocks - 1, static_cast<size_t>(PoolThreadCount()));
  // Helpers that start after the caller returned must not touch `body`: they see no blocks left
  // before calling it, because the caller only returns once every block was claimed.
  for (size_t i = 0; i < helpers; ++i) DispatchAsync(work);
  work();
  std::unique_lock<std::mutex> lock(shared->mutex);
  shared->cv.wait(lock, [&] { return shared->running == 0; });
}

void ParallelForOnCores(size_t count, size_t blockSize, const std::function<void(size_t, size_t)>& body) {
  if (count == 0) return;
  if (t_inlineParallel || ProcessorCount() == 1) return body(0, count);
  ParallelFor(count, blockSize, body);
}

InlineParallelScope::InlineParallelScope() : outer_(std::exchange(t_inlineParallel, true)) {}
InlineParallelScope::~InlineParallelScope() { t_inlineParallel = outer_; }

struct SerialQueue::State {
  std::mutex mutex;  // guards tasks and draining
  std::condition_variable cv;
  std::deque<Task> tasks;
  bool draining = false;
};

SerialQueue::SerialQueue() : state_(std::make_shared<State>()) {}

SerialQueue::~SerialQueue() {
  auto& s = *state_;
  HelpUntil(s.mutex, s.cv, [&s] { return !s.draining && s.tasks.empty(); }, 1e12);
}

void SerialQueue::Async(Task task) {
  bool start = false;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->tasks.push_back(std::move(task));
    if (!state_->draining) start = state_->draining = true;
  }
  if (start) {
    auto state = state_;
    DispatchAsync([state] { Drain(state); });
  }
}

void SerialQueue::Sync(Task task) {
  Semaphore done;
  Async([&] {
    task();
    done.Signal();
  });
  while (!done.WaitFor(0.002)) {
    if (t_isPoolThread) RunOnePendingTask();
  }
}

void SerialQueue::Drain(const std::shared_ptr<State>& state) {
  for (;;) {
    Task task;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      if (state->tasks.empty()) {
        state->draining = false;
        state->cv.notify_all();
        return;
      }
      task = std::move(state->tasks.front());
      state->tasks.pop_front();
    }
    task();
  }
}

Semaphore::Semaphore(int initial) : count_(initial) {}

void Semaphore::Signal() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++count_;
  }
  cv_.notify_one();
}

void Semaphore::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  cv_.wait(lock, [this] { return count_ > 0; });
  --count_;
}

bool Semaphore::WaitFor(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!cv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return count_ > 0; })) return false;
  --count_;
  return true;
}

}  // namespace platform
