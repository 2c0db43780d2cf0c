// Counting the plug-in API's worker threads.
#include "plugin/plugin_api_workers.h"

#include <utility>

#include "platform/dispatch.h"

namespace {

platform::DispatchGroup& PluginWorkerGroup() {
  // Never destroyed: a worker may still leave the group while statics are torn down.
  static auto* group = new platform::DispatchGroup();
  return *group;
}

}  // namespace

void StartPluginApiWorker(std::function<void()> work) {
  platform::DispatchGroup& group = PluginWorkerGroup();
  group.Enter();
  try {
    platform::StartThread([&group, work = std::move(work)] {
      struct LeaveAtEnd {
        platform::DispatchGroup& group;
        ~LeaveAtEnd() { group.Leave(); }
      } leave{group};
      work();
    });
  } catch (...) {
    group.Leave();
    throw;
  }
}

void WaitForPluginApiWorkers() { PluginWorkerGroup().Wait(); }
