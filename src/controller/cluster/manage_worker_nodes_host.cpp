// The node windows' hosts over the controller in office; without one nothing is sent.
#include "controller/cluster/manage_worker_nodes_host.h"

#include "cluster/add_worker_node_dlg.h"
#include "cluster/worker_node_client.h"
#include "controller/app_core.h"

namespace {

WorkerNodeClient* NodeClient() { return g_pAppCore ? g_pAppCore->GetWorkerNodeClient() : nullptr; }

}  // namespace

void AppCoreManageWorkerNodesHost::PingAllNodes() {
  if (WorkerNodeClient* client = NodeClient()) client->PingAllNodes();
}

void AppCoreManageWorkerNodesHost::ViewNodeByIndex(int position) {
  if (WorkerNodeClient* client = NodeClient()) client->ViewNodeByIndex(position);
}

void AppCoreManageWorkerNodesHost::RestartNodeByIndex(int position) {
  if (WorkerNodeClient* client = NodeClient()) client->RestartNodeByIndex(position);
}

std::optional<NODE_WORKER> AppCoreManageWorkerNodesHost::RunAddWorkerNode() {
  if (!g_pAppCore) return std::nullopt;
  NODE_WORKER node{};
  const bool confirmed = g_pAppCore->RunModalWindow("WndAddWorkerNode", nullptr, [&](WindowControllerLink& wnd) {
    if (const CAddWorkerNodeDlg* dlg = wnd.Logic().As<CAddWorkerNodeDlg>()) node = dlg->Node();
  });
  if (!confirmed) return std::nullopt;
  return node;
}

void AppCoreViewNodeHost::ViewNodeFolder(const std::string& name, const std::string& hostname, int32_t port,
                                         const std::optional<std::string>& folder) {
  if (WorkerNodeClient* client = NodeClient()) client->ViewNodeFolder(name, hostname, port, folder);
}

void AppCoreViewNodeHost::ViewNodeLog(const std::string& name, const std::string& hostname, int32_t port) {
  if (WorkerNodeClient* client = NodeClient()) client->ViewNodeLog(name, hostname, port);
}

void AppCoreViewNodeHost::DeleteOnNode(const std::string& name, const std::string& hostname, int32_t port,
                                       const std::string& item, bool isFolder) {
  if (WorkerNodeClient* client = NodeClient()) client->DeleteOnNode(name, hostname, port, item, isFolder);
}
