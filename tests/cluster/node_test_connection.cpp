// A raw loopback client of a worker node for tests.
#include "cluster/node_test_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "cluster/node_reply.h"

namespace clustertest {

namespace {

// Limit of a single poll. ReadAll starts it anew for each piece that arrives, so a message that
// comes in pieces may take longer in total.
constexpr int kWaitMillis = 10000;

}  // namespace

NodeTestConnection::NodeTestConnection() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}

// A failed connect is not reported here. It leaves fd_ at -1, on which Send and ReadMessage fail
// at once.
NodeTestConnection::NodeTestConnection(int port) : NodeTestConnection() { Connect(port); }

bool NodeTestConnection::Connect(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Closing on failure lets fd_ alone tell whether the connection is usable. The socket is not
  // made again, so a later Connect on the same object returns false.
  if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Close();
  return fd_ >= 0;
}

NodeTestConnection::~NodeTestConnection() { Close(); }

void NodeTestConnection::Close() {
  if (fd_ >= 0) close(fd_);
  // Without the reset, the destructor would close the number a second time after an explicit
  // Close, when it may already belong to another descriptor.
  fd_ = -1;
}

// recv may give fewer bytes than asked, hence the loop. A size of 0 succeeds without waiting,
// which messages with an empty payload rely on.
bool NodeTestConnection::ReadAll(void* out, size_t size) {
  auto* bytes = static_cast<uint8_t*>(out);
  while (size > 0) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, kWaitMillis) <= 0) return false;
    const ssize_t count = recv(fd_, bytes, size, 0);
    if (count <= 0) return false;
    bytes += count;
    size -= static_cast<size_t>(count);
  }
  return true;
}

std::optional<NodeTestMessage> NodeTestConnection::ReadMessage() {
  if (opener_) {
    for (;;) {
      // The receiver decides how many bytes it needs next. The window is filled whole before
      // Received is called, so no byte of a following message is taken early.
      const std::span<uint8_t> window = opener_->Window();
      if (fd_ < 0 || !ReadAll(window.data(), window.size())) return std::nullopt;
      const NodeMessageReceiver::Step step = opener_->Received(window.size());
      if (step == NodeMessageReceiver::Step::kMore) continue;
      if (step != NodeMessageReceiver::Step::kMessage) return std::nullopt;
      // Header and payload are copied out before Reset makes the receiver ready for the next
      // message.
      NodeTestMessage message{opener_->Header(), {opener_->Payload().begin(), opener_->Payload().end()}};
      opener_->Reset();
      return message;
    }
  }
  NodeTestMessage message;
  if (fd_ < 0 || !ReadAll(&message.header, sizeof message.header)) return std::nullopt;
  // The length comes from the wire and is checked before the resize, so a negative or huge value
  // does not become an allocation. Exactly 1 GiB still passes.
  if (message.header.length < 0 || message.header.length > (int64_t{1} << 30)) return std::nullopt;
  message.payload.resize(static_cast<size_t>(message.header.length));
  if (!ReadAll(message.payload.data(), message.payload.size())) return std::nullopt;
  return message;
}

bool NodeTestConnection::ReadChallenge() {
  const std::optional<NodeTestMessage> challenge = ReadMessage();
  // The size must equal that of nonce_, because the copy below writes the whole payload into that
  // fixed array.
  if (!challenge || challenge->header.action != ACTION_AUTH_CHALLENGE || challenge->payload.size() != nonce_.size()) {
    return false;
  }
  std::copy(challenge->payload.begin(), challenge->payload.end(), nonce_.begin());
  return true;
}

// The order matters: both proofs and the session keys depend on both nonces, and this side's proof
// goes out only after the node's has matched. The || chains stop at the first step that fails.
bool NodeTestConnection::Prove() {
  ClusterKey key;
  NodeNonce clientNonce;
  NodeProof proof;
  if (!ReadChallenge() || !ReadClusterKey(key, nullptr) || !MakeNodeNonce(clientNonce) ||
      !Send(EncodeNodeMessage(ACTION_AUTH_NODE_CHALLENGE, clientNonce))) {
    return false;
  }
  const std::optional<NodeTestMessage> nodeProof = ReadMessage();
  NodeSessionKeys keys;
  if (!nodeProof || nodeProof->header.action != ACTION_AUTH_NODE_PROOF ||
      !NodeProofMatches(key, NodeProofRole::kNode, nonce_, clientNonce, nodeProof->payload) ||
      !ComputeNodeProof(key, NodeProofRole::kController, nonce_, clientNonce, proof) ||
      !DeriveNodeSessionKeys(key, nonce_, clientNonce, keys) || !Send(EncodeNodeMessage(ACTION_AUTH_PROOF, proof))) {
    return false;
  }
  // Set only after the proof is sent, since Message and ReadMessage change from clear to sealed as
  // soon as these exist. Each direction has its own key.
  sealer_.emplace(keys.toNode);
  opener_.emplace(NodeReplyPayloadLimit);
  opener_->OpenWith(NodeSessionCipher(keys.toController));
  return true;
}

std::vector<uint8_t> NodeTestConnection::Message(int32_t action, std::span<const uint8_t> payload) {
  if (!sealer_) return EncodeNodeMessage(action, payload);
  // Each sealing uses up nonces of sealer_, so messages must be sent once and in the order they
  // were built, or the node cannot open them.
  return SealNodeMessage(*sealer_, action, payload, NodeRequestStreamHead(action));
}

bool NodeTestConnection::Send(std::span<const uint8_t> bytes) {
  while (fd_ >= 0 && !bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; a SIGPIPE would end
    // the test process. send may take only part of the bytes, so the rest goes round again.
    const ssize_t count = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count <= 0) return false;
    bytes = bytes.subspan(static_cast<size_t>(count));
  }
  return fd_ >= 0;
}

bool NodeTestConnection::ClosedByNode() {
  uint8_t byte;
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    if (fd_ < 0 || poll(&p, 1, kWaitMillis) <= 0) return false;
    const ssize_t count = recv(fd_, &byte, 1, 0);
    // Pending bytes are read and dropped until the end of the stream. A reset counts as closed
    // too, as TCP may send one when a side closes with unread data.
    if (count == 0 || (count < 0 && errno == ECONNRESET)) return true;
    if (count < 0) return false;
  }
}

bool NodeTestConnection::OpenAndQuiet() {
  uint8_t byte;
  pollfd p{fd_, POLLIN, 0};
  // A closed peer makes poll report the socket readable, so a result of 0 rules that out as well
  // as waiting data. The recv then confirms it without blocking.
  return fd_ >= 0 && poll(&p, 1, 0) == 0 && recv(fd_, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
}

}  // namespace clustertest
