// The client's socket loop of one exchange.
#include "cluster/node_exchange.h"

#include <fcntl.h>
#include <netdb.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "cluster/connection_log.h"
#include "cluster/node_auth.h"
#include "cluster/node_framing.h"

namespace {

// Runs one request to a node over its own connection, from connect to close. RunNodeExchange reads
// the key, connects and queues this side's nonce, then RunNodeSocketLoop alternates receiving and
// sending until one step reports an end. Received messages go to HandleNodeReply, which first
// completes the mutual proof, then lets the stored request out and passes the decoded reply to the
// sink. NodeExchangeState carries the handshake progress, the waiting request and the send queue
// between these steps.
double SteadySecondsForExchange() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Gives a connected, non-blocking socket that the caller must close, or -1 with the reason logged
// and nothing left open.
int ConnectToNode(const NodeExchangeTarget& target) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* result = nullptr;
  // The hints limit the lookup to IPv4 over TCP, and only the first address found is tried.
  if (getaddrinfo(target.hostname.c_str(), std::to_string(target.port).c_str(), &hints, &result) != 0 || !result) {
    PostConnectionLog("Could not resolve hostname '" + target.hostname + "'");
    return -1;
  }
  // SOCK_CLOEXEC keeps the socket from leaking into programs this process starts.
  const int fd = socket(result->ai_family, result->ai_socktype | SOCK_CLOEXEC, result->ai_protocol);
  if (fd < 0) {
    freeaddrinfo(result);
    PostConnectionLog("socket(...) failed for node '" + target.name + "'");
    return -1;
  }
  PostConnectionLog("Attempting to connect to node '" + target.name + "'");
  // The socket still blocks here, so the return value is the final outcome and no EINPROGRESS has
  // to be handled.
  const int connected = connect(fd, result->ai_addr, result->ai_addrlen);
  freeaddrinfo(result);
  if (connected != 0) {
    PostConnectionLog("connect(...) failed for node '" + target.name + "' (hostname '" + target.hostname + "')");
    close(fd);
    return -1;
  }
  // The present flags are read first so that setting O_NONBLOCK keeps the others. The loop depends
  // on non-blocking mode: a recv or send that isn't ready must return at once.
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
    PostConnectionLog("ioctl(...) failed to set socket as non-blocking for node '" + target.name + "'");
    close(fd);
    return -1;
  }
  PostConnectionLog("Connected to node '" + target.name + "'");
  return fd;
}

// The references point to objects in RunNodeExchange's frame or its arguments, so the state must
// not outlive that call. It is filled by position there: a field added or moved here needs the
// same change in that initializer.
struct NodeExchangeState {
  const NodeExchangeTarget& target;
  NodeUploadSeries* upload;
  NodeReplySink& sink;
  NodeSendQueue& outgoing;
  NodeMessageReceiver& receiver;
  const ClusterKey& key;
  // The request waits until the node has proved the key; it leaves right behind this side's proof.
  bool challenged = false;
  // Set once by CheckNodeProof; until then HandleNodeReply accepts nothing but the two handshake
  // messages.
  bool proven = false;
  NodeNonce nodeNonce{};
  NodeNonce clientNonce{};
  int32_t action = 0;
  std::vector<uint8_t> payload;
  bool closeAfterSend = false;
};

// Takes the node's challenge (this side's own nonce left with the connect); false when it is
// malformed or comes twice.
bool TakeNodeChallenge(NodeExchangeState& s, std::span<const uint8_t> nonce) {
  // A second challenge would replace the nonce that the proofs and session keys are computed over,
  // so it is refused.
  if (s.challenged || nonce.size() != kNodeNonceSize) return false;
  s.challenged = true;
  std::copy(nonce.begin(), nonce.end(), s.nodeNonce.begin());
  return true;
}

// Checks the node's proof; only a good one lets this side's proof and the request go out.
bool CheckNodeProof(NodeExchangeState& s, std::span<const uint8_t> nodeProof) {
  NodeProof proof;
  NodeSessionKeys keys;
  // The tests run in order and stop at the first failure. Without a challenge nodeNonce isn't
  // filled, so a proof can't be checked yet, and a second proof would queue the request again.
  // This side's proof and the keys are computed before anything is queued, so a failure sends
  // nothing.
  if (!s.challenged || s.proven ||
      !NodeProofMatches(s.key, NodeProofRole::kNode, s.nodeNonce, s.clientNonce, nodeProof) ||
      !ComputeNodeProof(s.key, NodeProofRole::kController, s.nodeNonce, s.clientNonce, proof) ||
      !DeriveNodeSessionKeys(s.key, s.nodeNonce, s.clientNonce, keys)) {
    PostConnectionLog("Node '" + s.target.name + "' did not prove the cluster key; nothing sent to it");
    return false;
  }
  s.proven = true;
  // Queued before SealWith because the proof itself travels unsealed; sealing starts with the
  // message after it.
  s.outgoing.Queue(ACTION_AUTH_PROOF, proof, false);
  // The request and everything after it, both ways, is sealed with the session's keys.
  s.outgoing.SealWith(NodeSessionCipher(keys.toNode), NodeRequestStreamHead);
  s.receiver.OpenWith(NodeSessionCipher(keys.toController));
  // The request is released only here. If it can't be queued, the false result ends the exchange
  // as a bad reply.
  if (!s.outgoing.Queue(s.action, s.payload, s.closeAfterSend)) return false;
  s.payload.clear();
  return true;
}

// Hands a whole reply on; true when it ends the exchange, with end set.
bool HandleNodeReply(NodeExchangeState& s, const NODE_PACKET_HEADER& header, std::span<const uint8_t> payload,
                     NodeExchangeEnd& end) {
  // Set in advance so that the cases below can just return true; when the result is false the
  // caller ignores end.
  end = NodeExchangeEnd::kReplied;
  auto bad = [&] {
    end = NodeExchangeEnd::kBadReply;
    return true;
  };
  // The challenge starts the exchange and the node's proof follows it; a malformed, second or
  // wrong one ends it.
  if (header.action == ACTION_AUTH_CHALLENGE) return !TakeNodeChallenge(s, payload) && bad();
  // A good proof makes this false and the loop goes on; a bad one runs bad(), which sets kBadReply
  // and returns true. The challenge above works the same way.
  if (header.action == ACTION_AUTH_NODE_PROOF) return !CheckNodeProof(s, payload) && bad();
  if (!s.proven) {
    PostConnectionLog("No proof of the cluster key from node '" + s.target.name + "'");
    return bad();
  }
  switch (header.action) {
    case kReplyPing: {
      const auto info = DecodeNodePingReply(payload);
      // As in the other decoded cases, a payload that doesn't decode ends the exchange as
      // kBadReply and the sink hears nothing.
      if (!info) return bad();
      s.sink.OnPing(s.target, *info);
      return true;
    }
    case kReplyListing: {
      const auto listing = DecodeNodeListingReply(payload);
      if (!listing) return bad();
      s.sink.OnListing(s.target, *listing);
      return true;
    }
    case kReplyDelete: {
      const auto deleted = DecodeNodeDeleteReply(payload);
      if (!deleted) return bad();
      s.sink.OnDeleteResult(s.target, *deleted);
      return true;
    }
    case kReplyLog:
      s.sink.OnLog(s.target, std::string(payload.begin(), payload.end()));
      return true;
    case kReplyDatasetFound: {
      const auto found = DecodeNodeFindReply(payload);
      if (!found) return bad();
      s.sink.OnDatasetFound(s.target, *found);
      return true;
    }
    case kReplyNodeState: {
      const auto state = DecodeNodeStateReply(payload);
      if (!state) return bad();
      s.sink.OnNodeState(s.target, *state);
      return true;
    }
    case kReplyDetections: {
      const auto detections = DecodeNodeDetectionsReply(payload);
      if (!detections) return bad();
      s.sink.OnDetections(s.target, *detections);
      return true;
    }
    // Carries no data for the sink; the kReplied result alone tells the caller.
    case kReplyCleaned:
      return true;
    case kReplyStored: {
      // Without an upload series the acknowledgement is ignored and the exchange goes on waiting.
      if (!s.upload) return false;
      std::vector<uint8_t> next;
      // Each acknowledgement releases at most one further upload message, so the node's answers
      // set the pace. On kNext the exchange stays open for the next acknowledgement.
      const NodeUploadSeries::Step step = s.upload->Acknowledge(next);
      if (step.kind == NodeUploadSeries::Step::kNext) {
        s.sink.OnUploadProgress(s.target, step.percent);
        s.outgoing.Queue(ACTION_UPLOAD, next, false);
        return false;
      }
      // Any step other than kNext ends the exchange. An upload that didn't finish still gives
      // kReplied; the sink's flag tells the two apart.
      s.sink.OnUploadDone(s.target, step.kind == NodeUploadSeries::Step::kDone);
      return true;
    }
    default:
      return false;  // discarded; the next header is awaited
  }
}

// One receive; true when the exchange ends (end set). moved tells whether bytes arrived.
bool ReceiveFromNode(int fd, NodeMessageReceiver& receiver, NodeExchangeState& s, NodeExchangeEnd& end, bool& moved) {
  // The receiver chooses where the next bytes go and how many it wants. The window must not be
  // empty, since recv also returns 0 for a zero-length buffer and that would read as a disconnect.
  const std::span<uint8_t> window = receiver.Window();
  const ssize_t count = recv(fd, window.data(), window.size(), 0);
  if (count == 0) {
    PostConnectionLog("Disconnected from node '" + s.target.name + "'");
    end = NodeExchangeEnd::kDisconnected;
    return true;
  }
  if (count < 0) {
    // Nothing to read yet or a signal: not an error. moved stays as it was, so such a round
    // doesn't extend the inactivity limit.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return false;
    PostConnectionLog("Connection reset on node '" + s.target.name + "'");
    end = NodeExchangeEnd::kFailed;
    return true;
  }
  // Any bytes count as progress, even part of a message, so a long reply arriving slowly doesn't
  // time out.
  moved = true;
  switch (receiver.Received(static_cast<size_t>(count))) {
    case NodeMessageReceiver::Step::kMore:
      return false;
    case NodeMessageReceiver::Step::kBadVersion:
      PostConnectionLog("Incompatible protocol version '" + std::to_string(receiver.Header().version) +
                        "' received from node '" + s.target.name + "'; should be '" +
                        std::to_string(kNodeProtocolVersion) + "'");
      end = NodeExchangeEnd::kBadReply;
      return true;
    case NodeMessageReceiver::Step::kBadLength:
      end = NodeExchangeEnd::kBadReply;
      return true;
    case NodeMessageReceiver::Step::kBadSeal:
      PostConnectionLog("Node '" + s.target.name + "' sent a reply that does not authenticate in this session");
      end = NodeExchangeEnd::kBadReply;
      return true;
    case NodeMessageReceiver::Step::kStreamHead:
    case NodeMessageReceiver::Step::kStreamChunk:
      // This side's receiver streams nothing: a node's replies come whole.
      end = NodeExchangeEnd::kBadReply;
      return true;
    case NodeMessageReceiver::Step::kMessage: {
      // The payload is a view into the receiver, so it must be fully handled before Reset makes
      // room for the next message.
      const bool ends = HandleNodeReply(s, receiver.Header(), receiver.Payload(), end);
      receiver.Reset();
      return ends;
    }
  }
  return false;
}

// One send; true when the exchange ends (end set).
bool SendToNode(int fd, NodeExchangeState& s, NodeExchangeEnd& end, bool& moved) {
  const std::span<const uint8_t> chunk = s.outgoing.NextChunk();
  // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
  // would by default end the whole process.
  const ssize_t count = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
  if (count < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return false;
    PostConnectionLog("Error sending data to node '" + s.target.name + "'");
    end = NodeExchangeEnd::kFailed;
    return true;
  }
  moved = count > 0;
  // send may take only part of the chunk, so the queue is told the real count. A true result ends
  // the exchange as kSent, without waiting for a reply.
  if (s.outgoing.Sent(static_cast<size_t>(count))) {
    end = NodeExchangeEnd::kSent;
    return true;
  }
  return false;
}

NodeExchangeEnd RunNodeSocketLoop(int fd, NodeExchangeState& s, const NodeExchangeOptions& options) {
  // A clock given in the options replaces the steady clock, which wall-clock changes don't affect.
  // It must count in seconds, like inactivitySeconds.
  const auto now = options.clock ? options.clock : std::function<double()>(SteadySecondsForExchange);
  NodeMessageReceiver& receiver = s.receiver;
  double lastMoved = now();
  for (;;) {
    // select overwrites the sets and may change the timeout, so all three are built anew each
    // round.
    fd_set readSet;
    fd_set writeSet;
    FD_ZERO(&readSet);
    FD_ZERO(&writeSet);
    FD_SET(fd, &readSet);
    // Write readiness is watched only while something is queued: an idle socket is nearly always
    // writable, and select would return at once and spin.
    if (!s.outgoing.Empty()) FD_SET(fd, &writeSet);
    // Splits milliseconds into seconds and microseconds: 1500 gives 1 s and 500000 us.
    timeval timeout{options.selectMillis / 1000, (options.selectMillis % 1000) * 1000};
    // After EINTR the sets still hold the bits set above, so the code below may try a recv or send
    // that isn't ready; non-blocking mode makes that harmless.
    if (select(fd + 1, &readSet, &writeSet, nullptr, &timeout) < 0 && errno != EINTR) {
      PostConnectionLog("select(...) failed on node '" + s.target.name + "'");
      return NodeExchangeEnd::kFailed;
    }
    // Checked after every wait, so a cancel takes effect within about one selectMillis, before
    // more data is handled.
    if (options.cancelled && options.cancelled()) return NodeExchangeEnd::kCancelled;
    NodeExchangeEnd end = NodeExchangeEnd::kFailed;
    bool moved = false;
    // Receiving comes first, so a reply already waiting is handled before more is sent.
    if (FD_ISSET(fd, &readSet) && ReceiveFromNode(fd, receiver, s, end, moved)) return end;
    if (FD_ISSET(fd, &writeSet) && !s.outgoing.Empty() && SendToNode(fd, s, end, moved)) return end;
    // Traffic in either direction restarts the limit. With inactivitySeconds at 30 and the last
    // bytes at 100.0, the first idle round at or after 130.0 gives up.
    if (moved) {
      lastMoved = now();
    } else if (now() - lastMoved >= options.inactivitySeconds) {
      PostConnectionLog("No answer from node '" + s.target.name + "'");
      return NodeExchangeEnd::kTimedOut;
    }
  }
}

}  // namespace

NodeExchangeEnd RunNodeExchange(const NodeExchangeTarget& target, int32_t action, std::vector<uint8_t> payload,
                                bool closeAfterSend, NodeUploadSeries* upload, NodeReplySink& sink,
                                const NodeExchangeOptions& options) {
  // Read before connecting, so a missing key costs no connection.
  ClusterKey key;
  std::string keyError;
  if (!ReadClusterKey(key, &keyError)) {
    PostConnectionLog("ReadClusterKey(...) failed for node '" + target.name + "': " + keyError);
    return NodeExchangeEnd::kFailed;
  }
  const int fd = ConnectToNode(target);
  if (fd < 0) return NodeExchangeEnd::kFailed;
  NodeSendQueue outgoing;
  NodeMessageReceiver receiver(NodeReplyPayloadLimit);
  // By position: the two false values are challenged and proven, the two {} the node's and the
  // client's nonce. The payload is moved into the state and must not be used from the parameter
  // afterwards.
  NodeExchangeState state{target,   upload, sink, outgoing, receiver, key, false, false, {}, {}, action,
                          std::move(payload), closeAfterSend};
  // This side's nonce leaves with the connect, not after the node's challenge: the node sees the
  // connection speak at once, so that connections that never speak cannot push it out.
  if (!MakeNodeNonce(state.clientNonce)) {
    PostConnectionLog("MakeNodeNonce(...) failed for node '" + target.name + "'");
    close(fd);
    return NodeExchangeEnd::kFailed;
  }
  // Only the nonce is queued now; action and payload wait in the state until CheckNodeProof
  // accepts the node.
  outgoing.Queue(ACTION_AUTH_NODE_CHALLENGE, state.clientNonce, false);
  // The loop never closes the socket itself, so each of its endings passes through the close
  // below.
  const NodeExchangeEnd end = RunNodeSocketLoop(fd, state, options);
  PostConnectionLog("Closing connection to node '" + target.name + "'");
  close(fd);
  PostConnectionLog("Action completed for node '" + target.name + "'");
  return end;
}
