// The completion queue and the wait of a plug-in runtime.
#include "plugin/plugin_lua_channel.h"

#include <utility>

#include "platform/main_thread.h"
#include "plugin/lua_cb_holder.h"
#include "plugin/plugin_lua.h"

// Carries work to the runtime's main thread and lets worker threads wait for a signal coming back.
// Completions are appended under a lock, and a posted hop then has the runtime drain them;
// registry references dropped off the main thread take a similar detour through their own list.
// Each of the three locks guards separate state and is released before another is taken. Detach
// cuts the runtime off and wakes the waiters.
void PluginLuaChannel::QueueCompletion(Completion fn) {
  {
    std::lock_guard<std::mutex> lock(queueLock_);
    queue_.push_back(std::move(fn));
  }
  ScheduleDrain();
}

void PluginLuaChannel::ScheduleDrain() {
  platform::RunOnMain([weak = weak_from_this()] {
    const std::shared_ptr<PluginLuaChannel> channel = weak.lock();
    if (channel && channel->runtime_) channel->runtime_->RunQueuedCompletions();
  });
}

bool PluginLuaChannel::HasQueued() {
  std::lock_guard<std::mutex> lock(queueLock_);
  return !queue_.empty();
}

void PluginLuaChannel::QueueCallback(std::shared_ptr<LuaCbHolder> holder, bool ok, std::string message) {
  QueueCompletion([holder = std::move(holder), ok, message = std::move(message)]() mutable {
    holder->Complete(ok, message);
    holder.reset();
  });
}

uint64_t PluginLuaChannel::BeginWait() {
  const uint64_t ticket = ticketCounter_.fetch_add(1);
  std::lock_guard<std::mutex> lock(waitLock_);
  waiting_ = true;
  signalled_ = false;
  ticketInForce_ = ticket;
  return ticket;
}

bool PluginLuaChannel::WaitForSignal(uint64_t ticket, std::chrono::duration<double> limit) {
  std::unique_lock<std::mutex> lock(waitLock_);
  // A signal that came between BeginWait and this call is remembered in signalled_, so the wait
  // ends at once. If a later BeginWait has moved the ticket from 1 to 2, a signal no longer
  // satisfies the waiter holding 1.
  waitCondition_.wait_for(lock, limit, [&] { return detached_ || (signalled_ && ticketInForce_ == ticket); });
  const bool signalled = signalled_ && ticketInForce_ == ticket;
  waiting_ = false;
  return signalled;
}

void PluginLuaChannel::Signal() {
  std::lock_guard<std::mutex> lock(waitLock_);
  if (!waiting_) return;
  signalled_ = true;
  waitCondition_.notify_all();
}

void PluginLuaChannel::ReleaseReference(int ref) {
  if (ref == LUA_NOREF || ref == LUA_REFNIL) return;
  if (platform::IsMainThread()) {
    if (runtime_) luaL_unref(runtime_->State(), LUA_REGISTRYINDEX, ref);
    return;
  }
  std::lock_guard<std::mutex> lock(releaseLock_);
  released_.push_back(ref);
}

std::vector<PluginLuaChannel::Completion> PluginLuaChannel::TakeQueue() {
  std::lock_guard<std::mutex> lock(queueLock_);
  return std::exchange(queue_, {});
}

void PluginLuaChannel::ReleasePendingReferences() {
  std::vector<int> refs;
  {
    std::lock_guard<std::mutex> lock(releaseLock_);
    // Swapped out under the lock, so luaL_unref runs without holding up threads that release
    // references.
    refs.swap(released_);
  }
  for (int ref : refs) luaL_unref(runtime_->State(), LUA_REGISTRYINDEX, ref);
}

void PluginLuaChannel::Detach() {
  // Cleared first: a drain hop still pending then finds no runtime and does nothing.
  runtime_ = nullptr;
  // Completions that never ran are dropped; their holders no longer reach the state.
  TakeQueue();
  {
    std::lock_guard<std::mutex> lock(releaseLock_);
    released_.clear();
  }
  std::lock_guard<std::mutex> lock(waitLock_);
  detached_ = true;
  waitCondition_.notify_all();
}
