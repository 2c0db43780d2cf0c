// The worker-node server's answers to the ten actions.
#include <unistd.h>

#include <cstring>

#include "cluster/connection_log.h"
#include "cluster/node_ping_info.h"
#include "cluster/worker_node_folder.h"
#include "cluster/worker_node_server.h"
#include "cluster/worker_node_upload.h"
#include "core/check_updates_dlg.h"
#include "core/file_utils.h"
#include "core/little_endian.h"

// Checks the request's form, logs it and calls the matching method. False means a malformed
// payload; an unknown action or form is logged and gets no reply, but returns true. Replies mostly
// carry the action's number plus one, with OnStatus as the exception.
bool WorkerNodeServer::Dispatch(Connection& c, const NODE_PACKET_HEADER& header, std::span<const uint8_t> payload) {
  const bool withPayload = header.length > 0;
  if (!NodeAcceptsRequestForm(header.action, withPayload)) {
    PostConnectionLog(withPayload ? "Received unknown request (data)" : "Received unknown request (header)");
    return true;
  }
  PostConnectionLog(std::string("Received ") + NodeActionName(header.action) + " request");
  bool keep = true;
  switch (header.action) {
    case ACTION_PING: OnPing(c); break;
    case ACTION_RESTART: OnRestart(); break;
    case ACTION_VIEW: keep = OnView(c, payload); break;
    case ACTION_FILE_DELETE: keep = OnDelete(c, payload); break;
    case ACTION_VIEW_LOG: OnViewLog(c); break;
    // A status request without payload is accepted and left unanswered; the || keeps OnStatus from
    // seeing an empty payload.
    case ACTION_STATUS: keep = !withPayload || OnStatus(c, payload); break;
    case ACTION_UPLOAD: keep = false; break;  // streamed; whole, it is shorter than its header
    case ACTION_COMPUTE: keep = OnCompute(c, payload); break;
    case ACTION_DOWNLOAD: OnDownload(c); break;
    case ACTION_FILE_CLEAN: OnClean(c); break;
    default: break;
  }
  if (!keep) {
    PostConnectionLog("Client '" + c.address + "': malformed " + NodeActionName(header.action) + " payload");
  }
  return keep;
}

void WorkerNodeServer::OnPing(Connection& c) {
  // Zero-initialised because the whole record is sent, so fields left unset go out as zeros.
  NODE_PING_INFO info{};
  GetNodePingInfo(m_deviceIndex, info, [](const std::string& line) { PostConnectionLog(line); });
  SetNodeText(info.version, std::string("Norvex v") + kRunningVersion);
  // Computed anew for each ping, by walking worker_node and its folders.
  SetNodeText(info.diskUsage, FormatNodeDiskUsage(GetWorkerNodeDiskUsage()));
  c.outgoing.Queue(ACTION_PING + 1, NodeRecordBytes(info), false);
}

void WorkerNodeServer::OnRestart() {
  std::string error;
  // Without a launcher the pid is -1, so this takes the same path as a failed start and the node
  // goes on serving.
  const int pid = m_launch ? m_launch(RestartArguments(), &error) : -1;
  if (pid < 0) {
    // The node keeps serving rather than leaving nobody on its port.
    PostConnectionLog("LaunchSelf: Unable to start a new instance: " + error);
    return;
  }
  // The new instance binds the port after its count-down; this one lets go of it now.
  if (m_listenSocket >= 0) close(m_listenSocket);
  // Marks the socket as closed, so the same descriptor number isn't closed again after the system
  // has reused it.
  m_listenSocket = -1;
  if (m_exitProcess) m_exitProcess(0);
}

// An empty payload asks for the root, anything else must decode to a folder name. A well-formed
// name that is refused or can't be listed still gets a reply, with a count of 0.
bool WorkerNodeServer::OnView(Connection& c, std::span<const uint8_t> payload) {
  std::optional<std::string> folder;
  if (!payload.empty()) {
    folder = DecodeNodeViewFolder(payload);
    if (!folder) return false;
  }
  const std::vector<NODE_FILE_ENTRY> entries = ListWorkerNodeFolder(folder);
  NODE_LISTING_HEADER listing{};
  listing.count = static_cast<int32_t>(entries.size());
  // Tells the browser whether it is at the top; it follows from the request, not from the path
  // text.
  listing.isRoot = folder ? 0 : 1;
  SetNodeText(listing.path, folder.value_or(""));
  // The reply is the header followed directly by the entries, so with three entries it is sizeof
  // listing plus three records long.
  std::vector<uint8_t> reply(sizeof listing + entries.size() * sizeof(NODE_FILE_ENTRY));
  std::memcpy(reply.data(), &listing, sizeof listing);
  // The guard avoids memcpy from an empty vector, whose data() may be null.
  if (!entries.empty()) std::memcpy(reply.data() + sizeof listing, entries.data(), entries.size() * sizeof(NODE_FILE_ENTRY));
  c.outgoing.Queue(ACTION_VIEW + 1, reply, false);
  return true;
}

bool WorkerNodeServer::OnDelete(Connection& c, std::span<const uint8_t> payload) {
  const std::optional<NodeDeleteRequest> request = DecodeNodeDeleteRequest(payload);
  if (!request) return false;
  // The peer states whether it means a folder or a file; a wrong statement removes nothing,
  // because each function checks the item's real type.
  const bool deleted = request->isFolder ? DeleteWorkerNodeSubfolder(request->name) : DeleteWorkerNodeFile(request->name);
  const uint8_t result = deleted ? 1 : 0;
  // A single byte, 1 or 0, is the whole reply; the reason for a failure isn't sent.
  c.outgoing.Queue(ACTION_FILE_DELETE + 1, {&result, 1}, false);
  return true;
}

void WorkerNodeServer::OnViewLog(Connection& c) {
  // Header only when there is no log to read.
  std::string text;
  ReadTextFile((ConnectionLogFolder(GetNodeIndex()) / "log.txt").string(), text);
  c.outgoing.Queue(ACTION_VIEW_LOG + 1, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, false);
}

bool WorkerNodeServer::OnStatus(Connection& c, std::span<const uint8_t> payload) {
  const std::optional<NodeStatusRequest> request = DecodeNodeStatusRequest(payload);
  if (!request) return false;
  switch (request->subAction) {
    case 0: {
      // Tells whether some folder holds all the requested times; no paths are needed, hence the
      // null pointer.
      const NODE_FIND_REPLY reply{0, FindWorkerNodeDataset(request->times, nullptr) ? 1 : 0};
      c.outgoing.Queue(ACTION_STATUS + 1, NodeRecordBytes(reply), false);
      break;
    }
    case 1: {
      // The answer when there is no host: ready, at 0 percent.
      NODE_STATE_REPLY reply{kNodeStateReady, 0};
      if (m_pHost) {
        // A job index of -1 means that no job is set, so the state stays ready; the percentage is
        // read in both cases.
        if (m_pHost->GetClusterJobIndex() != -1) reply.state = m_pHost->GetClusterState();
        reply.percent = m_pHost->GetProgressPercent();
      }
      // Sent under the compute reply's number, with the same record as OnCompute, so the
      // controlling side can treat both alike.
      c.outgoing.Queue(ACTION_COMPUTE + 1, NodeRecordBytes(reply), false);
      break;
    }
    case 2:
    case 3:
      // Sub-action 2 becomes 0 and 3 becomes 1. Neither is answered, which matches the client
      // closing once it has sent them.
      if (m_pHost) m_pHost->PostClusterReset(request->subAction - 2);
      break;
    default:
      break;
  }
  return true;
}

// Handles the start of an upload, when the names are known and the file's bytes are still to come.
// False is kept for a malformed header; a refused name or a store that can't be opened returns
// true with c.upload empty, and OnUploadEnd still replies.
bool WorkerNodeServer::OnUploadHead(Connection& c) {
  PostConnectionLog("Received ACTION_UPLOAD request");
  const int64_t length = c.receiver.Header().length;
  const std::optional<NodeUploadRequest> request = DecodeNodeUploadHeader(c.receiver.Payload(), length);
  if (!request) {
    PostConnectionLog("Client '" + c.address + "': malformed ACTION_UPLOAD payload");
    return false;
  }
  const std::string name = request->dataset + "/" + request->file;
  std::string why;
  // Drops what an earlier upload left behind before the names are checked, so a refused file's
  // bytes can't end up in the previous one.
  c.upload.reset();
  if (!CheckWorkerNodeUploadNames(request->dataset, request->file, &why)) {
    // A refused upload changes nothing on the node; its bytes are read and dropped.
    PostConnectionLog("Client '" + c.address + "': refused upload name '" + name + "': " + why);
    return true;
  }
  // Index 0 opens a new series, so the old datasets go first. Later files must not do this, or
  // they would delete the ones just stored.
  if (request->index == 0) DeleteWorkerNodeDatasets();
  // What remains after the header is the file itself: a length of the header plus 5000 gives a
  // size of 5000.
  const uint64_t size = static_cast<uint64_t>(length) - sizeof(NODE_UPLOAD_HEADER);
  c.upload = std::make_unique<WorkerNodeUpload>(request->dataset, request->file, size, m_freeSpace);
  if (c.upload->Refused()) {
    PostConnectionLog("Unable to store '" + name + "': " + c.upload->Error());
    c.upload.reset();
  }
  return true;
}

void WorkerNodeServer::OnUploadEnd(Connection& c) {
  // The outcome is not reported to the peer: reply 12 follows a stored and a refused file alike.
  if (c.upload && !c.upload->Finish()) {
    PostConnectionLog("Unable to store '" + c.upload->Name() + "': " + c.upload->Error());
  }
  c.upload.reset();
  c.outgoing.Queue(ACTION_UPLOAD + 1, {}, false);
}

bool WorkerNodeServer::OnCompute(Connection& c, std::span<const uint8_t> payload) {
  const std::optional<NodeComputeRequest> request = DecodeNodeComputeRequest(payload);
  if (!request) return false;
  std::vector<std::string> files;
  // Collects the paths in folder order, for the job to work on.
  const bool found = FindWorkerNodeDataset(request->times, &files);
  // The job starts only with a complete dataset; otherwise the reply says that none was found and
  // the controlling side can upload it.
  if (found && m_pHost) m_pHost->StartClusterJob(request->block, files);
  const NODE_STATE_REPLY reply{found ? kNodeStateInProgress : kNodeStateNoDataset, 0};
  c.outgoing.Queue(ACTION_COMPUTE + 1, NodeRecordBytes(reply), false);
  return true;
}

void WorkerNodeServer::OnDownload(Connection& c) {
  // The block is held in a local variable so its bytes stay valid during the Queue call.
  const std::vector<uint8_t> block = m_results.Take();
  c.outgoing.Queue(ACTION_DOWNLOAD + 1, block, false);
}

void WorkerNodeServer::OnClean(Connection& c) {
  // Removes the dataset folders and leaves other items, such as plain files in worker_node. The
  // reply is empty because the deletion reports no result.
  DeleteWorkerNodeDatasets();
  c.outgoing.Queue(ACTION_FILE_CLEAN + 1, {}, false);
}
