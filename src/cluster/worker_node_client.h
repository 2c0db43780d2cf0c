// WorkerNodeClient: the controlling instance's side of the worker-node protocol. Each operation
// reads the node list afresh, runs one exchange with one node on a thread of its own and hands
// the checked reply to the window that waits for it as a numbered message on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cluster/node_exchange.h"
#include "cluster/node_upload_series.h"
#include "cluster/worker_node_list.h"

// The windows the replies go to.
enum class NodeReplyWindow { kController, kManageWorkerNodes, kViewNode, kClusterStatus };

// What the client asks of the controller; every call comes on the main thread.
class WorkerNodeClientHost {
 public:
  virtual ~WorkerNodeClientHost() = default;
  // Hands the message to that window's HandleMessage (the controller's for kController); false
  // when the window is not open: the reply is then dropped and the client frees its payloads.
  virtual bool DeliverReply(NodeReplyWindow which, int code, int64_t wParam, int64_t lParam) = 0;
  // Whether the controller holds a first image (detections are dropped otherwise).
  virtual bool HasReferenceImage() = 0;
  // The message box "Error" with this text.
  virtual void ShowError(const std::string& text) = 0;
  // Points the open node file browser at the node and folder of a listing about to fill it; false
  // when the browser is not open (the listing is then dropped).
  virtual bool SetViewNodeFolder(const std::string& name, const std::string& hostname, int32_t port,
                                 const std::string& path) = 0;
  // The open node file browser lists its current folder again (an item on its node was deleted).
  virtual void RefreshViewNode() = 0;
};

// A node identity: the node a reply came from (wParam of MSG_NODE_STATUS and MSG_NODE_RUN_STATUS).
struct NodeIdentity {
  char name[1024];
  char hostname[1024];
  int32_t port;
};

// lParam of MSG_NODE_UPLOAD_DONE: every file was stored, or the series stopped at a file that
// could not be read.
constexpr int64_t kNodeUploadComplete = 0;
constexpr int64_t kNodeUploadFailed = 1;

class WorkerNodeClient {
 public:
  // host is not owned and may be null (replies are then dropped); it must outlive the client.
  explicit WorkerNodeClient(WorkerNodeClientHost* host);
  // Ends the exchanges still running and waits (a few seconds at most) until their threads are
  // done, so none is left using the network or the cipher while the process exits; their replies
  // are dropped.
  ~WorkerNodeClient();
  WorkerNodeClient(const WorkerNodeClient&) = delete;
  WorkerNodeClient& operator=(const WorkerNodeClient&) = delete;

  // Seconds without a byte moving after which an exchange ends (60 by default).
  void SetInactivityTimeout(double seconds);
  // Each returns whether an exchange was started (false: no such node, or nothing to send).
  bool PingAllNodes();
  bool ViewNodeByIndex(int position);
  bool ViewNodeFolder(const std::string& name, const std::string& hostname, int32_t port,
                      const std::optional<std::string>& folder);
  bool DeleteOnNode(const std::string& name, const std::string& hostname, int32_t port, const std::string& item,
                    bool isFolder);
  bool ViewNodeLog(const std::string& name, const std::string& hostname, int32_t port);
  bool RestartNodeByIndex(int position);
  // A progress request (sub-action 1) to a node whose previous one has not ended yet is not sent
  // again, so a silent node does not collect a pile of waiting exchanges.
  bool SendNodeStatus(const std::string& node, const std::vector<uint8_t>& payload);
  // Fails at once when the first file cannot be read (nothing is sent).
  bool UploadDataset(const std::string& node, const std::string& dataset, std::vector<NODE_UPLOAD_FILE> files);
  bool StartNodeCompute(const std::string& node, const std::vector<uint8_t>& payload);
  bool DownloadNodeResults(const std::string& node);

  // Exchanges that have not ended yet.
  int RunningExchanges() const;

  struct Shared;

 private:
  bool StartByName(const std::string& node, int32_t action, std::vector<uint8_t> payload, bool closeAfterSend,
                   std::unique_ptr<NodeUploadSeries> upload = nullptr, bool pollOnce = false);
  bool StartExchange(const NodeExchangeTarget& target, int32_t action, std::vector<uint8_t> payload,
                     bool closeAfterSend, std::unique_ptr<NodeUploadSeries> upload, bool pollOnce);

  std::shared_ptr<Shared> m_shared;
};

// The status request payload {sub-action, count} followed by count observation times.
std::vector<uint8_t> EncodeNodeStatusRequest(int32_t subAction, const std::vector<double>& times);
// The compute request payload: the block followed by its imageCount observation times.
std::vector<uint8_t> EncodeNodeComputeRequest(const NODE_COMPUTE_BLOCK& block, const std::vector<double>& times);
