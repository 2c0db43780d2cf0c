/*
 * Routes work to the main thread through the installed back end, or through the plain loop when
 * there is none. A synchronous hop is both posted and kept in a shared list, so a main thread that
 * is itself waiting for workers can run it; an atomic claim lets only one side do so. Timers share
 * an active flag with their callbacks, which silences an expiry that is already on its way. The
 * plain loop collects work under its mutex and runs it after unlocking, so tasks can post or
 * change timers themselves.
 */
#include "platform/main_thread.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dispatch.h"

namespace platform {
namespace {

std::atomic<MainBackend*> g_backend{nullptr};
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};

MainBackend& Backend() {
  MainBackend* b = g_backend.load();
  return b ? *b : DefaultPlainLoop();
}

// A task a worker waits for in RunOnMainSync. It is queued on the back end and listed here; either
// the back end or a waiting main thread runs it, whichever comes first.
struct SyncHop {
  explicit SyncHop(const Task* t) : task(t) {}
  const Task* task;  // the worker's, valid until `done` is signalled
  std::atomic<bool> claimed{false};
  Semaphore done;

  // Runs the task unless the other side has taken it; whether it ran here.
  bool RunOnce() {
    // exchange returns the previous value, so only the first caller sees false. The loser must not
    // touch `task`, which may already be gone.
    if (claimed.exchange(true)) return false;
    (*task)();
    // The worker may return as soon as this is signalled, so `task` must not be used afterwards.
    done.Signal();
    return true;
  }
};

struct SyncHopList {
  std::mutex mutex;  // guards hops
  std::vector<std::shared_ptr<SyncHop>> hops;
};

SyncHopList& PendingSyncHops() {
  static SyncHopList list;
  return list;
}

}  // namespace

void SetMainBackend(MainBackend* backend) {
  g_backend.store(backend);
  MarkMainThread();
}

void MarkMainThread() { g_mainThread.store(std::this_thread::get_id()); }
bool IsMainThread() { return g_mainThread.load() == std::this_thread::get_id(); }

void RunOnMain(Task task) { Backend().Post(std::move(task)); }

void RunOnMainSync(const Task& task) {
  // Queuing and waiting here would block the very thread that has to run the task.
  if (IsMainThread()) {
    task();
    return;
  }
  auto hop = std::make_shared<SyncHop>(&task);
  SyncHopList& list = PendingSyncHops();
  {
    std::lock_guard<std::mutex> lock(list.mutex);
    list.hops.push_back(hop);
  }
  // The lambda shares ownership of the hop, so a queue entry that comes up after the waiting main
  // thread ran the task still finds a live object and does nothing.
  Backend().Post([hop] { hop->RunOnce(); });
  hop->done.Wait();
  std::lock_guard<std::mutex> lock(list.mutex);
  // Drops the entry when the back end ran the hop; RunPendingSyncHops has already removed those it
  // took, and then nothing matches.
  std::erase(list.hops, hop);
}

int RunPendingSyncHops() {
  if (!IsMainThread()) return 0;
  SyncHopList& list = PendingSyncHops();
  int ran = 0;
  // One at a time: a hop whose task waits for workers itself finds the hops behind it listed.
  for (;;) {
    std::shared_ptr<SyncHop> hop;
    {
      std::lock_guard<std::mutex> lock(list.mutex);
      if (list.hops.empty()) break;
      hop = list.hops.front();
      list.hops.erase(list.hops.begin());
    }
    // Runs outside the lock, so the task can call RunPendingSyncHops and workers can list new
    // hops. A hop the back end has already claimed is dropped without being counted.
    if (hop->RunOnce()) ++ran;
  }
  return ran;
}

Timer::~Timer() { Stop(); }

void Timer::Start(double seconds, bool repeat, Task task) {
  Stop();
  // Each start gets its own flag. An expiry left over from the previous start still holds the old
  // flag, which Stop has cleared, so restarting cannot revive it.
  active_ = std::make_shared<std::atomic<bool>>(true);
  id_ = Backend().StartTimer(seconds, repeat, [active = active_, repeat, task = std::move(task)] {
    if (!*active) return;
    // Cleared before the task runs, so IsActive is already false inside a one-shot's own task.
    if (!repeat) *active = false;
    task();
  });
}

void Timer::Stop() {
  if (active_) *active_ = false;
  // Id 0 means not started or already stopped; both back ends number their timers from 1. The id
  // of a one-shot that has fired is still passed on, and stopping it finds nothing.
  if (id_ != 0) Backend().StopTimer(id_);
  id_ = 0;
}

struct PlainLoop::Impl {
  struct TimerEntry {
    std::chrono::steady_clock::time_point due;
    std::chrono::duration<double> interval;
    bool repeat;
    Task task;
  };
  std::mutex mutex;  // guards every field below
  std::condition_variable cv;
  std::deque<Task> tasks;
  std::map<uint64_t, TimerEntry> timers;
  uint64_t nextTimerId = 1;
  bool quit = false;
};

PlainLoop::PlainLoop() : impl_(std::make_unique<Impl>()) {}
PlainLoop::~PlainLoop() = default;

void PlainLoop::Post(Task task) {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->tasks.push_back(std::move(task));
  }
  impl_->cv.notify_all();
}

uint64_t PlainLoop::StartTimer(double seconds, bool repeat, Task task) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  const uint64_t id = impl_->nextTimerId++;
  const auto interval = std::chrono::duration<double>(seconds);
  impl_->timers[id] = {std::chrono::steady_clock::now() +
                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval),
                       interval, repeat, std::move(task)};
  impl_->cv.notify_all();
  return id;
}

void PlainLoop::StopTimer(uint64_t id) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->timers.erase(id);
}

bool PlainLoop::RunOnce(std::chrono::steady_clock::time_point until) {
  std::vector<Task> ready;
  {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    auto nextDue = [&] {
      auto t = until;
      for (auto& [id, e] : impl_->timers) t = std::min(t, e.due);
      return t;
    };
    impl_->cv.wait_until(lock, nextDue(), [&] {
      return impl_->quit || !impl_->tasks.empty() || nextDue() <= std::chrono::steady_clock::now();
    });
    const auto now = std::chrono::steady_clock::now();
    for (auto it = impl_->timers.begin(); it != impl_->timers.end();) {
      auto& e = it->second;
      if (e.due > now) {
        ++it;
        continue;
      }
      // Copied rather than moved, because a repeating entry needs its task again.
      ready.push_back(e.task);
      if (e.repeat) {
        // Counted from now, not from the missed due time, so a late loop does not fire in a burst:
        // a 0.1 s timer due at 1.0 s but handled at 1.35 s runs once and is next due at 1.45 s.
        e.due = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(e.interval);
        ++it;
      } else {
        it = impl_->timers.erase(it);
      }
    }
    while (!impl_->tasks.empty()) {
      ready.push_back(std::move(impl_->tasks.front()));
      impl_->tasks.pop_front();
    }
  }
  // The lock is released because tasks may call Post, StartTimer or StopTimer, which take it.
  // Stopping a timer here does not remove a copy already in this batch; Timer's flag covers that
  // case.
  for (auto& t : ready) t();
  return !ready.empty();
}

void PlainLoop::Run() {
  MarkMainThread();
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(impl_->mutex);
      if (impl_->quit) {
        // Resetting the request lets Run be called again. A Quit made before Run makes that Run
        // return at once.
        impl_->quit = false;
        return;
      }
    }
    RunOnce(std::chrono::steady_clock::now() + std::chrono::hours(1));
  }
}

void PlainLoop::Quit() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->quit = true;
  }
  impl_->cv.notify_all();
}

bool PlainLoop::RunUntil(const std::function<bool()>& pred, double seconds) {
  MarkMainThread();
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(seconds));
  // The predicate is tested before the deadline, so it is checked once even when `seconds` is 0.
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Short waits of at most 5 ms let the predicate notice changes that other threads make without
    // posting a task.
    RunOnce(std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)));
  }
  return true;
}

void PlainLoop::RunFor(double seconds) { RunUntil([] { return false; }, seconds); }

int PlainLoop::ProcessPending() {
  MarkMainThread();
  std::deque<Task> ready;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Taking the whole queue at once fixes the batch: tasks posted by these tasks wait for a later
    // call and are not counted. Timers do not fire here.
    ready.swap(impl_->tasks);
  }
  for (auto& t : ready) t();
  return static_cast<int>(ready.size());
}

PlainLoop& DefaultPlainLoop() {
  static PlainLoop loop;
  return loop;
}

}  // namespace platform
