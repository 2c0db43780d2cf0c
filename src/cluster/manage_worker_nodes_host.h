// What the manage-worker-nodes window asks of the controller: the client's ping, view and restart
// operations and the modal add-node window. Main thread.
#pragma once

#include <optional>

#include "cluster/worker_node_list.h"

class ManageWorkerNodesHost {
 public:
  virtual ~ManageWorkerNodesHost() = default;
  // Pings every node of the stored list; each answer comes back as MSG_NODE_STATUS.
  virtual void PingAllNodes() = 0;
  // Lists the root folder of the node at that list position in the node file browser.
  virtual void ViewNodeByIndex(int position) = 0;
  // Asks the node at that list position to restart.
  virtual void RestartNodeByIndex(int position) = 0;
  // Runs the add-node window modally: the node entered there when it ended with OK, else none.
  virtual std::optional<NODE_WORKER> RunAddWorkerNode() = 0;
};
