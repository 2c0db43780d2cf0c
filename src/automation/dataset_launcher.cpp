// Dataset launches as detached child processes.
#include "automation/dataset_launcher.h"

#include "platform/child_process.h"

// Forwards its calls to platform::ChildProcess and keeps no state; the process id from Start is
// what links them.
int ChildDatasetLauncher::Start(const std::vector<std::string>& args, std::string* error) {
  return platform::ChildProcess::StartDetached(args, error);
}

bool ChildDatasetLauncher::IsRunning(int pid) { return platform::ChildProcess::DetachedRunning(pid); }

void ChildDatasetLauncher::Release(int pid) { platform::ChildProcess::ReapDetachedWhenEnded(pid); }
