/*
 * Plays a worker node on a loopback port: one thread accepts a set number of connections in turn,
 * runs the key handshake on each and hands those that pass to the test's script. The script reads
 * and replies by descriptor, and the session behind a descriptor is looked up in g_sessions. A
 * session is entered there as the last step of the handshake, so messages before it go in clear
 * and later ones sealed. It must be removed before the descriptor is closed, because the system
 * may reuse the number for another connection.
 */
#include "cluster/scripted_node.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "cluster/node_auth.h"
#include "cluster/node_framing.h"
#include "cluster/node_session_cipher.h"

namespace clustertest {

namespace {

// The sealing of each proven connection of a scripted node, by its descriptor.
struct ScriptedSession {
  // Sealer and opener use the two direction keys the opposite way round from the client: what it
  // seals with toNode is opened here with that key.
  NodeSessionCipher sealer;
  NodeMessageReceiver opener;
};

// The same 1 GiB limit whatever the action, so a script can receive any request code.
int64_t AnyScriptedRequestLength(int32_t) { return int64_t{1} << 30; }

std::mutex g_sessionsMutex;
std::map<int, std::unique_ptr<ScriptedSession>> g_sessions;  // guarded by g_sessionsMutex

// The lock covers only the lookup. The pointer stays valid until EndSession, since the map owns
// each session through a unique_ptr and inserting others does not move it.
ScriptedSession* SessionOf(int fd) {
  std::lock_guard<std::mutex> lock(g_sessionsMutex);
  const auto it = g_sessions.find(fd);
  return it == g_sessions.end() ? nullptr : it->second.get();
}

void EndSession(int fd) {
  std::lock_guard<std::mutex> lock(g_sessionsMutex);
  g_sessions.erase(fd);
}

}  // namespace

ScriptedNode::ScriptedNode(std::function<void(int)> script, int connections)
    : ScriptedNode([script](int fd, int) { script(fd); }, connections) {}

ScriptedNode::ScriptedNode(std::function<void(int fd, int number)> script, int connections,
                           NodeProofForNonce nodeProof) {
  listen_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is left at 0, so the system picks a free one; getsockname reads it back for port_.
  bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Listening begins before the thread starts, so a client can connect as soon as the constructor
  // returns, even if accept has not been reached.
  listen(listen_, 8);
  ClusterKey key{};
  LoadOrCreateClusterKey(key, nullptr);
  // Everything but this is captured by value, because the thread outlives the constructor's
  // arguments.
  thread_ = std::thread([this, script, connections, key, nodeProof] {
    for (int number = 0; number < connections; ++number) {
      const int fd = accept(listen_, nullptr, nullptr);
      if (fd < 0) return;
      if (ClientProvesKey(fd, key, nodeProof)) {
        script(fd, number);
      } else {
        // A refused connection uses up one of the planned connections as well, and the script does
        // not see its number.
        ++refused_;
      }
      EndSession(fd);
      close(fd);
    }
  });
}

// Returns when the planned connections have been served. A test has to open that many, since
// accept blocks until the next one comes.
void ScriptedNode::Wait() {
  if (thread_.joinable()) thread_.join();
}

ScriptedNode::~ScriptedNode() {
  Wait();
  // Closed only after the join, because the thread still calls accept on this descriptor.
  close(listen_);
}

namespace {

bool ReadAllFromScriptedClient(int fd, void* out, size_t size) {
  auto* bytes = static_cast<uint8_t*>(out);
  while (size > 0) {
    const ssize_t count = recv(fd, bytes, size, 0);
    if (count <= 0) return false;
    bytes += count;
    size -= static_cast<size_t>(count);
  }
  return true;
}

}  // namespace

bool ClientProvesKey(int fd, const ClusterKey& key, const NodeProofForNonce& nodeProof) {
  NodeNonce nonce;
  if (!MakeNodeNonce(nonce)) return false;
  ReplyToClient(fd, ACTION_AUTH_CHALLENGE, nonce);
  NODE_PACKET_HEADER header;
  std::vector<uint8_t> clientNonce;
  if (!ReadClientRequest(fd, header, clientNonce) || header.action != ACTION_AUTH_NODE_CHALLENGE) return false;
  // A given nodeProof supplies the entire message, header included, and it is sent as it is, so a
  // test can answer with a proof of its own making.
  if (nodeProof) {
    const std::vector<uint8_t> message = nodeProof(nonce, clientNonce);
    send(fd, message.data(), message.size(), MSG_NOSIGNAL);
  } else {
    NodeProof proof;
    if (!ComputeNodeProof(key, NodeProofRole::kNode, nonce, clientNonce, proof)) return false;
    ReplyToClient(fd, ACTION_AUTH_NODE_PROOF, proof);
  }
  std::vector<uint8_t> clientProof;
  NodeSessionKeys keys;
  if (!ReadClientRequest(fd, header, clientProof) || header.action != ACTION_AUTH_PROOF ||
      !NodeProofMatches(key, NodeProofRole::kController, nonce, clientNonce, clientProof) ||
      !DeriveNodeSessionKeys(key, nonce, clientNonce, keys)) {
    return false;
  }
  auto session = std::make_unique<ScriptedSession>(
      ScriptedSession{NodeSessionCipher(keys.toController), NodeMessageReceiver(AnyScriptedRequestLength, NodeRequestStreamHead)});
  session->opener.OpenWith(NodeSessionCipher(keys.toNode));
  std::lock_guard<std::mutex> lock(g_sessionsMutex);
  g_sessions[fd] = std::move(session);
  return true;
}

// Gives the script one whole payload whether the request came clear, sealed or as a stream. A
// stream's head starts the payload and its chunks are appended.
bool ReadClientRequest(int fd, NODE_PACKET_HEADER& header, std::vector<uint8_t>& payload) {
  if (ScriptedSession* session = SessionOf(fd)) {
    NodeMessageReceiver& opener = session->opener;
    payload.clear();
    for (;;) {
      const std::span<uint8_t> window = opener.Window();
      if (!ReadAllFromScriptedClient(fd, window.data(), window.size())) return false;
      const NodeMessageReceiver::Step step = opener.Received(window.size());
      if (step == NodeMessageReceiver::Step::kMore) continue;
      if (step == NodeMessageReceiver::Step::kStreamHead || step == NodeMessageReceiver::Step::kMessage) {
        payload.assign(opener.Payload().begin(), opener.Payload().end());
      } else if (step == NodeMessageReceiver::Step::kStreamChunk) {
        payload.insert(payload.end(), opener.Chunk().begin(), opener.Chunk().end());
      } else {
        return false;
      }
      // A streamed request ends when no bytes are left to come, which may already hold after the
      // head; other requests end with kMessage.
      if (step == NodeMessageReceiver::Step::kMessage || opener.StreamLeft() == 0) {
        header = opener.Header();
        opener.Reset();
        return true;
      }
    }
  }
  if (!ReadAllFromScriptedClient(fd, &header, sizeof header)) return false;
  // Checked before the resize, which would turn a negative length into an enormous size.
  if (header.length < 0 || header.length > (int64_t{1} << 30)) return false;
  payload.resize(static_cast<size_t>(header.length));
  return ReadAllFromScriptedClient(fd, payload.data(), payload.size());
}

// The result of send is ignored: if the client has gone, the script finds out at its next read.
void ReplyToClient(int fd, int32_t reply, std::span<const uint8_t> payload) {
  ScriptedSession* session = SessionOf(fd);
  const std::vector<uint8_t> bytes =
      session ? SealNodeMessage(session->sealer, reply, payload, 0) : EncodeNodeMessage(reply, payload);
  send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::optional<ScriptedUpload> DecodeUploadPayload(std::span<const uint8_t> payload) {
  // Must come before the call to first below, which is undefined on a span shorter than the
  // header.
  if (payload.size() < sizeof(NODE_UPLOAD_HEADER)) return std::nullopt;
  // The decoder gets the header bytes alone but the length of the whole payload, so it can hold
  // the stated file size against what arrived.
  std::optional<NodeUploadRequest> request =
      DecodeNodeUploadHeader(payload.first(sizeof(NODE_UPLOAD_HEADER)), static_cast<int64_t>(payload.size()));
  if (!request) return std::nullopt;
  return ScriptedUpload{*request, payload.subspan(sizeof(NODE_UPLOAD_HEADER))};
}

}  // namespace clustertest
