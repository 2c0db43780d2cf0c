// Counting the plug-in API's worker threads.
#include "plugin/plugin_api_workers.h"

#include <atomic>
#include <utility>

#include "platform/dispatch.h"

namespace {

platform::DispatchGroup& PluginWorkerGroup() {
  // Never destroyed: a worker may still leave the group while statics are torn down.
  static auto* group = new platform::DispatchGroup();
  return *group;
}

std::atomic<int> g_activeWorkers{0};

}  // namespace

void StartPluginApiWorker(std::function<void()> work) {
  platform::DispatchGroup& group = PluginWorkerGroup();
  group.Enter();
  g_activeWorkers.fetch_add(1);
  try {
    platform::StartThread([&group, work = std::move(work)] {
      struct LeaveAtEnd {
        platform::DispatchGroup& group;
        ~LeaveAtEnd() {
          g_activeWorkers.fetch_sub(1);
          group.Leave();
        }
      } leave{group};
      work();
    });
  } catch (...) {
    g_activeWorkers.fetch_sub(1);
    group.Leave();
    throw;
  }
}

void WaitForPluginApiWorkers() { PluginWorkerGroup().Wait(); }

int ActivePluginApiWorkers() { return g_activeWorkers.load(); }
