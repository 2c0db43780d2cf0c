// CAppCore::ClusterState: this machine's part of the worker-node cluster that only the cluster
// steps read: the hosts of the node server, its connection log and the client, the worker nodes
// started here, and the thresholds of a job received from the master.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cluster/connection_log_dlg.h"
#include "controller/app_core.h"
#include "controller/cluster/worker_node_host.h"

struct CAppCore::ClusterState {
  std::unique_ptr<AppCoreWorkerNodeHost> workerNodeHost;  // outlives the server and the log it serves
  std::unique_ptr<AppCoreConnectionLogHost> connectionLogHost;
  std::unique_ptr<CConnectionLogDlg> connectionLogNoWindow;  // records lines while no window exists
  std::unique_ptr<AppCoreWorkerNodeClientHost> workerNodeClientHost;  // outlives the client
  std::vector<int> launchedLocalNodes;
  // The master cancelled the received job before its images were loaded: the search never starts.
  bool jobCancelled = false;
  uint16_t threshold = 0;
  uint16_t minThreshold = 0;
  int sensitivity = 0;
};
