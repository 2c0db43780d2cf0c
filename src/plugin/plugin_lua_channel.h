// What threads other than the runtime's may hold of a plug-in runtime: its completion queue and
// its wait. A channel may outlive its runtime: completions queued for a runtime that is gone are
// dropped without running, and its waits end at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class LuaCbHolder;
class PluginLua;

class PluginLuaChannel : public std::enable_shared_from_this<PluginLuaChannel> {
 public:
  using Completion = std::function<void()>;

  // Any thread: appends fn to the queue and schedules one run of the runtime's
  // RunQueuedCompletions on the main thread (through a weak reference to this channel).
  void QueueCompletion(Completion fn);
  // Any thread: queues the end of an asynchronous API function, the call of the holder's callback
  // with the flag and the text; the holder is released on the main thread after the call.
  void QueueCallback(std::shared_ptr<LuaCbHolder> holder, bool ok, std::string message);

  // Whether completions wait in the queue.
  bool HasQueued();
  // Any thread: schedules one run of the runtime's RunQueuedCompletions on the main thread.
  void ScheduleDrain();

  // A worker announces a wait before it starts the operation that will signal it; the first
  // ticket is 1.
  uint64_t BeginWait();
  // Blocks until Signal() ends the wait of this ticket: true. False when the runtime is gone or
  // when the limit passed first. The wait is over either way.
  bool WaitForSignal(uint64_t ticket, std::chrono::duration<double> limit);
  // Any thread: ends the announced wait; without one the signal is lost.
  void Signal();

  // Any thread: the registry reference of a holder that goes. Released at once on the main thread
  // while the runtime lives; from another thread at the runtime's next drain.
  void ReleaseReference(int ref);

 private:
  friend class PluginLua;
  // Main thread, by the runtime.
  std::vector<Completion> TakeQueue();
  void ReleasePendingReferences();
  void Detach();

  PluginLua* runtime_ = nullptr;  // main thread only; null once the runtime is gone

  std::mutex queueLock_;  // guards queue_
  std::vector<Completion> queue_;

  std::mutex releaseLock_;  // guards released_
  std::vector<int> released_;

  std::mutex waitLock_;  // guards the four fields below
  std::condition_variable waitCondition_;
  bool waiting_ = false;
  bool signalled_ = false;
  bool detached_ = false;
  uint64_t ticketInForce_ = 0;
  std::atomic<uint64_t> ticketCounter_{1};
};
