// The worker-node client: one exchange per operation on its own thread, replies delivered on the
// main thread to the window that is open at that moment.
#include "cluster/worker_node_client.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "core/message_codes.h"
#include "platform/main_thread.h"

// State the exchange threads share with the client; it outlives the client while exchanges run.
struct WorkerNodeClient::Shared {
  // Guards host, options, running and pollsInFlight, which the main thread and the exchange
  // threads both touch; closing is atomic because a running exchange polls it without taking the
  // lock.
  std::mutex mutex;
  WorkerNodeClientHost* host = nullptr;  // null once the client is gone
  // StartExchange copies these under the lock, so a changed time-out reaches exchanges started
  // afterwards and leaves running ones as they were.
  NodeExchangeOptions options;
  // Raised before a thread is created and lowered as its last step, so the destructor also counts
  // an exchange whose thread has not begun to run.
  int running = 0;
  std::condition_variable ended;         // signalled as each exchange thread finishes
  std::atomic<bool> closing{false};      // set by the client's destructor: running exchanges end
  std::set<std::string> pollsInFlight;  // nodes with an unanswered progress request
};

namespace {

// Builds the heap text that travels as a message payload; its 1024 bytes match the name field of
// NodeIdentity. The caller gives up ownership by passing release() to MessagePayload::AdoptText.
std::unique_ptr<char[]> NodeNameCopy(const std::string& name) {
  auto copy = std::make_unique<char[]>(1024);
  SetNodeText(copy.get(), 1024, name);
  return copy;
}

std::unique_ptr<NodeIdentity> MakeNodeIdentity(const NodeExchangeTarget& target) {
  auto identity = std::make_unique<NodeIdentity>();
  // Clears the whole record, padding included, so no stale heap bytes remain behind the two texts.
  std::memset(identity.get(), 0, sizeof(NodeIdentity));
  SetNodeText(identity->name, target.name);
  SetNodeText(identity->hostname, target.hostname);
  identity->port = target.port;
  return identity;
}

template <class T>
std::unique_ptr<T> RecordCopy(const T& record) {
  // The sink methods receive records by reference, so a window that reads the message later needs
  // a heap copy of its own.
  return std::make_unique<T>(record);
}

// One reply on its way to a window: the message is built on the exchange thread and delivered to
// the window found on the main thread.
struct PendingNodeReply {
  NodeReplyWindow window;
  int code;
  MessagePayload w;
  MessagePayload l;
  // Plain number sent as lParam when l holds no payload, for example a percentage or a text
  // length.
  int64_t lValue = 0;
  // Makes the delivery depend on HasReferenceImage, which may be asked on the main thread only and
  // so can't be checked when the reply is built.
  bool needsReferenceImage = false;
};

// Carries a reply from the exchange thread to the main thread. The payloads stay owned by the
// holder until DeliverReply answers true; on each early return they are freed together with the
// holder.
void DeliverNodeReply(const std::shared_ptr<WorkerNodeClient::Shared>& shared, PendingNodeReply reply) {
  // Shared ownership lets the lambda be copied without copying the payloads, so one owner remains
  // whatever RunOnMain does with the function.
  auto holder = std::make_shared<PendingNodeReply>(std::move(reply));
  platform::RunOnMain([shared, holder] {
    WorkerNodeClientHost* host = nullptr;
    {
      // The lock covers the read of the pointer and is dropped before the host is called: a window
      // that handles the message may start another exchange, and StartExchange takes this same
      // mutex.
      std::lock_guard<std::mutex> lock(shared->mutex);
      host = shared->host;
    }
    if (!host) return;
    if (holder->needsReferenceImage && !host->HasReferenceImage()) return;
    const int64_t w = holder->w.Param();
    // A payload wins over the number: with l empty and lValue 40, the window receives 40 as
    // lParam.
    const int64_t l = holder->l ? holder->l.Param() : holder->lValue;
    if (!host->DeliverReply(holder->window, holder->code, w, l)) return;
    // The window has accepted the message and now owns what the parameters point to; without these
    // two calls the holder would free it a second time.
    holder->w.Release();
    holder->l.Release();
  });
}

// Runs fn with the host on the main thread, unless the client is gone by then.
void WithHostOnMain(const std::shared_ptr<WorkerNodeClient::Shared>& shared,
                    std::function<void(WorkerNodeClientHost&)> fn) {
  platform::RunOnMain([shared, fn = std::move(fn)] {
    WorkerNodeClientHost* host = nullptr;
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      host = shared->host;
    }
    // The host is destroyed on the main thread only, so it stays valid while this runs.
    if (host) fn(*host);
  });
}

// A listing opens the node file browser, points it at the listing's node and folder, starts the
// listing and adds one row per entry, in that order on the main thread.
void DeliverNodeListing(const std::shared_ptr<WorkerNodeClient::Shared>& shared, const NodeExchangeTarget& target,
                        const NodeListingReply& listing) {
  // target and listing are captured by value because the references end with the sink call, while
  // the lambda may run later.
  WithHostOnMain(shared, [target, listing](WorkerNodeClientHost& host) {
    // The result isn't needed here: if the browser did not open, SetViewNodeFolder on the next
    // line answers false and the listing is dropped.
    host.DeliverReply(NodeReplyWindow::kController, MSG_SHOW_VIEW_NODE, 0, 0);
    if (!host.SetViewNodeFolder(target.name, target.hostname, target.port, listing.path)) return;
    // A zero lParam starts a new listing and wParam tells whether it is the root; the messages
    // that follow carry an entry in lParam and add a row each.
    host.DeliverReply(NodeReplyWindow::kViewNode, MSG_NODE_LISTING, listing.isRoot ? 1 : 0, 0);
    for (const NODE_FILE_ENTRY& entry : listing.entries) {
      MessagePayload copy = MessagePayload::Object(RecordCopy(entry));
      // The browser may have closed between two rows. The rest of the listing is then skipped, and
      // copy still owns its entry and frees it.
      if (!host.DeliverReply(NodeReplyWindow::kViewNode, MSG_NODE_LISTING, 0, copy.Param())) return;
      copy.Release();
    }
  });
}

void ShowNodeError(const std::shared_ptr<WorkerNodeClient::Shared>& shared, std::string text) {
  WithHostOnMain(shared, [text = std::move(text)](WorkerNodeClientHost& host) { host.ShowError(text); });
}

// Turns the checked replies of one exchange into messages.
class ClientReplySink : public NodeReplySink {
 public:
  explicit ClientReplySink(std::shared_ptr<WorkerNodeClient::Shared> shared) : m_shared(std::move(shared)) {}

  // wParam identifies the node and lParam holds the ping record, both as heap copies.
  void OnPing(const NodeExchangeTarget& t, const NODE_PING_INFO& info) override {
    Deliver({NodeReplyWindow::kManageWorkerNodes, MSG_NODE_STATUS, MessagePayload::Object(MakeNodeIdentity(t)),
             MessagePayload::Object(RecordCopy(info))});
  }
  void OnListing(const NodeExchangeTarget& t, const NodeListingReply& listing) override {
    DeliverNodeListing(m_shared, t, listing);
  }
  // A successful deletion shows no message; the open browser asks for its folder again, so the row
  // disappears through a fresh listing from the node.
  void OnDeleteResult(const NodeExchangeTarget&, bool deleted) override {
    if (!deleted) {
      ShowNodeError(m_shared, "Unable to delete at this time");
      return;
    }
    WithHostOnMain(m_shared, [](WorkerNodeClientHost& host) { host.RefreshViewNode(); });
  }
  void OnLog(const NodeExchangeTarget&, const std::string& text) override {
    // A node without a readable log answers with no text at all, so an empty reply is reported as
    // an error instead of opening an empty log.
    if (text.empty()) {
      ShowNodeError(m_shared, "Unable to view log file at this time");
      return;
    }
    // One extra byte holds the terminating zero, while lParam carries the length without it: "abc"
    // takes 4 bytes and is announced as 3.
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    PendingNodeReply reply{NodeReplyWindow::kController, MSG_LOG_FILE_TEXT, MessagePayload::AdoptText(copy.release()),
                           {}};
    reply.lValue = static_cast<int64_t>(text.size());
    Deliver(std::move(reply));
  }
  void OnDatasetFound(const NodeExchangeTarget& t, const NODE_FIND_REPLY& found) override {
    Deliver({NodeReplyWindow::kClusterStatus, MSG_NODE_RUN_STATUS, MessagePayload::Object(MakeNodeIdentity(t)),
             MessagePayload::Object(RecordCopy(found))});
  }
  // The parameters are the other way round from OnDetections: here the record is wParam and the
  // node name lParam, so a handler must cast by message code.
  void OnNodeState(const NodeExchangeTarget& t, const NODE_STATE_REPLY& state) override {
    Deliver({NodeReplyWindow::kClusterStatus, MSG_NODE_COMPUTE_REPLY, MessagePayload::Object(RecordCopy(state)),
             MessagePayload::AdoptText(NodeNameCopy(t.name).release())});
  }
  void OnDetections(const NodeExchangeTarget& t, const std::vector<TRACK_DETECTION>& detections) override {
    PendingNodeReply reply{NodeReplyWindow::kClusterStatus, MSG_DOWNLOAD_DATA,
                           MessagePayload::AdoptText(NodeNameCopy(t.name).release()),
                           MessagePayload::Object(std::make_unique<std::vector<TRACK_DETECTION>>(detections))};
    // Detections are dropped at delivery when the controller holds no first image at that moment,
    // even if it held one when the download began.
    reply.needsReferenceImage = true;
    Deliver(std::move(reply));
  }
  // The percentage travels in lParam as a plain number, so the name is the one payload the window
  // has to free.
  void OnUploadProgress(const NodeExchangeTarget& t, int percent) override {
    PendingNodeReply reply{NodeReplyWindow::kClusterStatus, MSG_JOB_FINISHED,
                           MessagePayload::AdoptText(NodeNameCopy(t.name).release()), {}};
    reply.lValue = percent;
    Deliver(std::move(reply));
  }
  void OnUploadDone(const NodeExchangeTarget& t, bool complete) override {
    PendingNodeReply reply{NodeReplyWindow::kClusterStatus, MSG_NODE_UPLOAD_DONE,
                           MessagePayload::AdoptText(NodeNameCopy(t.name).release()), {}};
    // Success is 0 and failure 1, so lParam must not be read as a true/false flag for
    // completeness.
    reply.lValue = complete ? kNodeUploadComplete : kNodeUploadFailed;
    Deliver(std::move(reply));
  }

 private:
  void Deliver(PendingNodeReply reply) { DeliverNodeReply(m_shared, std::move(reply)); }
  std::shared_ptr<WorkerNodeClient::Shared> m_shared;
};

std::vector<NODE_WORKER> ReadNodesForClient() {
  std::vector<NODE_WORKER> list;
  ReadWorkerNodeList(list);
  return list;
}

// Copies the fixed-size fields into strings, so the target no longer depends on the list it came
// from. A field that GetNodeText can't read becomes an empty string.
NodeExchangeTarget TargetOfNode(const NODE_WORKER& node) {
  return {GetNodeText(node.name, sizeof node.name).value_or(""),
          GetNodeText(node.hostname, sizeof node.hostname).value_or(""), node.port};
}

// Returns a pointer into list, which the caller must keep alive while using it. With three nodes,
// positions 0 to 2 are valid; -1 and 3 give null.
const NODE_WORKER* NodeAtPosition(const std::vector<NODE_WORKER>& list, int position) {
  // The sign is tested before the cast, since -1 as size_t would turn into a huge number.
  if (position < 0 || static_cast<size_t>(position) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(position)];
}

}  // namespace

WorkerNodeClient::WorkerNodeClient(WorkerNodeClientHost* host) : m_shared(std::make_shared<Shared>()) {
  m_shared->host = host;
}

WorkerNodeClient::~WorkerNodeClient() {
  std::unique_lock<std::mutex> lock(m_shared->mutex);
  // From here on, replies already queued for the main thread find a null host and drop themselves.
  m_shared->host = nullptr;
  m_shared->closing = true;
  // An exchange notices within one wait of its socket loop; one still connecting to a host that
  // does not answer is left to end by itself.
  const auto limit = std::chrono::milliseconds(3 * m_shared->options.selectMillis + 1000);
  // wait_for releases the mutex while waiting, which the exchange threads need to lower running.
  // With selectMillis at 200 the wait would last at most 1600 ms; threads that outlast it keep
  // Shared alive through their own pointer.
  m_shared->ended.wait_for(lock, limit, [this] { return m_shared->running == 0; });
}

void WorkerNodeClient::SetInactivityTimeout(double seconds) {
  std::lock_guard<std::mutex> lock(m_shared->mutex);
  // Zero, negative and NaN values are ignored and the previous time-out stays.
  if (seconds > 0) m_shared->options.inactivitySeconds = seconds;
}

int WorkerNodeClient::RunningExchanges() const {
  std::lock_guard<std::mutex> lock(m_shared->mutex);
  return m_shared->running;
}

// Common end of all operations: registers the exchange, then runs it on a detached thread that
// owns copies of all it needs. True means that the exchange was started, not that the node
// answered; failures after this point are not visible in the return value.
bool WorkerNodeClient::StartExchange(const NodeExchangeTarget& target, int32_t action, std::vector<uint8_t> payload,
                                     bool closeAfterSend, std::unique_ptr<NodeUploadSeries> upload, bool pollOnce) {
  NodeExchangeOptions options;
  {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    // insert reports false for a name already present, so a second progress request is turned away
    // before running is raised. Other requests to the same node are not held back.
    if (pollOnce && !m_shared->pollsInFlight.insert(target.name).second) return false;
    ++m_shared->running;
    options = m_shared->options;
  }
  // Exchanges wait on their sockets for up to the inactivity time-out, so they run on threads of
  // their own rather than holding the compute pool's threads.
  std::thread([shared = m_shared, target, action, payload = std::move(payload), closeAfterSend,
               upload = std::move(upload), pollOnce, options]() mutable {
    // The thread holds shared, so the flag stays readable for as long as the exchange runs.
    options.cancelled = [state = shared.get()] { return state->closing.load(); };
    ClientReplySink sink(shared);
    RunNodeExchange(target, action, std::move(payload), closeAfterSend, upload.get(), sink, options);
    // Taken only after the exchange is over, so the bookkeeping never blocks the client during
    // network waits. Clearing the poll mark here lets the next progress request through, whether
    // or not a reply came.
    std::lock_guard<std::mutex> lock(shared->mutex);
    if (pollOnce) shared->pollsInFlight.erase(target.name);
    --shared->running;
    // The destructor checks running again on each signal, so the last thread to finish ends its
    // wait.
    shared->ended.notify_all();
  }).detach();
  return true;
}

bool WorkerNodeClient::StartByName(const std::string& node, int32_t action, std::vector<uint8_t> payload,
                                   bool closeAfterSend, std::unique_ptr<NodeUploadSeries> upload, bool pollOnce) {
  const std::vector<NODE_WORKER> list = ReadNodesForClient();
  // found points into list, which therefore has to stay alive until TargetOfNode has copied the
  // fields.
  const NODE_WORKER* found = FindWorkerNode(list, node);
  if (!found) return false;
  return StartExchange(TargetOfNode(*found), action, std::move(payload), closeAfterSend, std::move(upload), pollOnce);
}

bool WorkerNodeClient::PingAllNodes() {
  bool any = false;
  // The |= operator evaluates its right side even when any is already true, so one started ping
  // doesn't stop the remaining nodes from being asked.
  for (const NODE_WORKER& node : ReadNodesForClient()) any |= StartExchange(TargetOfNode(node), ACTION_PING, {}, false, nullptr, false);
  return any;
}

bool WorkerNodeClient::ViewNodeByIndex(int position) {
  const std::vector<NODE_WORKER> list = ReadNodesForClient();
  const NODE_WORKER* node = NodeAtPosition(list, position);
  return node && StartExchange(TargetOfNode(*node), ACTION_VIEW, {}, false, nullptr, false);
}

bool WorkerNodeClient::ViewNodeFolder(const std::string& name, const std::string& hostname, int32_t port,
                                      const std::optional<std::string>& folder) {
  // Without a folder the payload stays empty, which the node answers with its root listing.
  std::vector<uint8_t> payload;
  if (folder) {
    // The name and its zero byte must fit in 1024 bytes, so 1023 characters is the longest
    // accepted.
    if (folder->size() >= 1024) return false;
    payload.assign(folder->begin(), folder->end());
    payload.push_back(0);
  }
  return StartExchange({name, hostname, port}, ACTION_VIEW, std::move(payload), false, nullptr, false);
}

bool WorkerNodeClient::DeleteOnNode(const std::string& name, const std::string& hostname, int32_t port,
                                    const std::string& item, bool isFolder) {
  // Zero-initialised because the whole record goes over the network, unused name bytes included.
  NODE_DELETE_REQUEST request{};
  request.isFolder = isFolder ? 1 : 0;
  SetNodeText(request.name, item);
  const auto bytes = NodeRecordBytes(request);
  return StartExchange({name, hostname, port}, ACTION_FILE_DELETE, {bytes.begin(), bytes.end()}, false, nullptr,
                       false);
}

bool WorkerNodeClient::ViewNodeLog(const std::string& name, const std::string& hostname, int32_t port) {
  return StartExchange({name, hostname, port}, ACTION_VIEW_LOG, {}, false, nullptr, false);
}

bool WorkerNodeClient::RestartNodeByIndex(int position) {
  const std::vector<NODE_WORKER> list = ReadNodesForClient();
  const NODE_WORKER* node = NodeAtPosition(list, position);
  // The exchange closes after sending, because a node sends no reply to a restart.
  return node && StartExchange(TargetOfNode(*node), ACTION_RESTART, {}, true, nullptr, false);
}

bool WorkerNodeClient::SendNodeStatus(const std::string& node, const std::vector<uint8_t>& payload) {
  // Stays -1 for a payload shorter than the request head, so it is treated neither as a poll nor
  // as a request without reply.
  int32_t subAction = -1;
  if (payload.size() >= sizeof(NODE_STATUS_REQUEST)) std::memcpy(&subAction, payload.data(), sizeof subAction);
  // Clearing and aborting get no reply: the exchange ends once the request is sent.
  const bool closeAfterSend = subAction == 2 || subAction == 3;
  return StartByName(node, ACTION_STATUS, payload, closeAfterSend, nullptr, subAction == 1);
}

bool WorkerNodeClient::UploadDataset(const std::string& node, const std::string& dataset,
                                     std::vector<NODE_UPLOAD_FILE> files) {
  auto series = std::make_unique<NodeUploadSeries>(dataset, std::move(files));
  std::vector<uint8_t> payload;
  // PreparePayload supplies the first file's request; the series then moves into the exchange,
  // which uses it for the files that follow.
  if (!series->PreparePayload(payload)) return false;
  return StartByName(node, ACTION_UPLOAD, std::move(payload), false, std::move(series));
}

bool WorkerNodeClient::StartNodeCompute(const std::string& node, const std::vector<uint8_t>& payload) {
  return StartByName(node, ACTION_COMPUTE, payload, false);
}

bool WorkerNodeClient::DownloadNodeResults(const std::string& node) {
  return StartByName(node, ACTION_DOWNLOAD, {}, false);
}

std::vector<uint8_t> EncodeNodeStatusRequest(int32_t subAction, const std::vector<double>& times) {
  // The count is taken from times, so head and data agree: three times give a count of 3 and 24
  // bytes after the head.
  const NODE_STATUS_REQUEST head{subAction, static_cast<int32_t>(times.size())};
  std::vector<uint8_t> bytes(sizeof head + times.size() * sizeof(double));
  std::memcpy(bytes.data(), &head, sizeof head);
  if (!times.empty()) std::memcpy(bytes.data() + sizeof head, times.data(), times.size() * sizeof(double));
  return bytes;
}

std::vector<uint8_t> EncodeNodeComputeRequest(const NODE_COMPUTE_BLOCK& block, const std::vector<double>& times) {
  // The block is copied as it is, so its imageCount has to match times.size() before the call.
  std::vector<uint8_t> bytes(sizeof block + times.size() * sizeof(double));
  std::memcpy(bytes.data(), &block, sizeof block);
  if (!times.empty()) std::memcpy(bytes.data() + sizeof block, times.data(), times.size() * sizeof(double));
  return bytes;
}
