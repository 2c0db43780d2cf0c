// AppCoreWorkerNodeHost: the worker-node server's host over the controller — cluster jobs and
// resets as messages, the node's state and progress. AppCoreConnectionLogHost: the connection
// log's — whether a search is running and the node index.
#pragma once

#include "cluster/connection_log_dlg.h"
#include "cluster/worker_node_client.h"
#include "cluster/worker_node_host.h"

class CAppCore;

class AppCoreWorkerNodeHost : public WorkerNodeHost {
 public:
  explicit AppCoreWorkerNodeHost(CAppCore& core) : m_core(core) {}

  void StartClusterJob(const NODE_COMPUTE_BLOCK& block, const std::vector<std::string>& files) override;
  void PostClusterReset(int kind) override;
  int GetClusterJobIndex() override;
  int GetClusterState() override;
  int GetProgressPercent() override;

 private:
  CAppCore& m_core;
};

// Asks the controller in office; without one: no search, no node.
class AppCoreConnectionLogHost : public ConnectionLogHost {
 public:
  bool IsTrackingActive() const override;
  int GetNodeIndex() const override;
};

// The worker-node client's host: replies go to the controller or to the window open now.
class AppCoreWorkerNodeClientHost : public WorkerNodeClientHost {
 public:
  explicit AppCoreWorkerNodeClientHost(CAppCore& core) : m_core(core) {}
  bool DeliverReply(NodeReplyWindow which, int code, int64_t wParam, int64_t lParam) override;
  bool HasReferenceImage() override;
  void ShowError(const std::string& text) override;
  bool SetViewNodeFolder(const std::string& name, const std::string& hostname, int32_t port,
                         const std::string& path) override;
  void RefreshViewNode() override;

 private:
  CAppCore& m_core;
};
