// Worker nodes on this machine for tests: `program 2 k port -1` children on free loopback ports,
// all with one application-data folder of their own (as nodes of one host share it), stopped
// when the object goes.
#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/child_process.h"

namespace testsupport {

class LocalWorkerNodes {
 public:
  LocalWorkerNodes(const std::string& program, const std::filesystem::path& appData, int count);
  ~LocalWorkerNodes();
  LocalWorkerNodes(const LocalWorkerNodes&) = delete;
  LocalWorkerNodes& operator=(const LocalWorkerNodes&) = delete;

  // Waits until every node listens (their count-down takes three seconds); false after `seconds`.
  bool WaitListening(double seconds) const;
  int Port(int k) const { return ports_[static_cast<size_t>(k)]; }
  // The log of node k in the shared folder.
  std::filesystem::path LogPath(int k) const;
  // Copies the cluster key the nodes made into the controlling instance's application-data
  // folder, as a user does for nodes of another folder or machine; false when there is none yet.
  bool ShareKeyWith(const std::filesystem::path& controllerAppData) const;

 private:
  std::filesystem::path appData_;
  std::vector<int> ports_;
  std::atomic<bool> stop_{false};
  std::vector<std::future<platform::ChildResult>> children_;
};

// The pid of a running node started with exactly these arguments under this application-data
// folder (a restarted node, which no test started itself); -1 when there is none.
pid_t FindWorkerNodeInstance(const std::vector<std::string>& args, const std::string& appData);

}  // namespace testsupport
