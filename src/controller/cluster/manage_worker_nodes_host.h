// The hosts of the manage-worker-nodes window and the node file browser: the controller's worker-node
// client and the modal add-node window.
#pragma once

#include "cluster/manage_worker_nodes_host.h"
#include "cluster/view_node_host.h"

class AppCoreManageWorkerNodesHost : public ManageWorkerNodesHost {
 public:
  void PingAllNodes() override;
  void ViewNodeByIndex(int position) override;
  void RestartNodeByIndex(int position) override;
  std::optional<NODE_WORKER> RunAddWorkerNode() override;
};

class AppCoreViewNodeHost : public ViewNodeHost {
 public:
  void ViewNodeFolder(const std::string& name, const std::string& hostname, int32_t port,
                      const std::optional<std::string>& folder) override;
  void ViewNodeLog(const std::string& name, const std::string& hostname, int32_t port) override;
  void DeleteOnNode(const std::string& name, const std::string& hostname, int32_t port, const std::string& item,
                    bool isFolder) override;
};
