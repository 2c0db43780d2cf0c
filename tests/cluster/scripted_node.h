// A loopback worker node driven by a script: the test decides what the node reads and answers.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "cluster/cluster_key.h"
#include "cluster/node_auth.h"
#include "cluster/node_exchange.h"
#include "cluster/node_protocol.h"

namespace clustertest {

// The message a scripted node sends in place of its proof, made from its nonce and the client's
// (the whole encoded message, header included); the key's proof by default.
using NodeProofForNonce =
    std::function<std::vector<uint8_t>(const NodeNonce& nodeNonce, std::span<const uint8_t> clientNonce)>;

// A loopback listener that accepts `connections` connections one after the other and runs the
// script on each (with its 0-based number) on a thread. Each connection first runs the handshake
// with the cluster key of the application-data folder (created when missing); a connection
// without a good proof is closed before the script sees it. ReadClientRequest and ReplyToClient
// open and seal the messages of a proven connection.
class ScriptedNode {
 public:
  explicit ScriptedNode(std::function<void(int)> script, int connections = 1);
  // nodeProof: what the node sends in place of its proof (the key's when empty), for a node
  // that does not hold the key.
  ScriptedNode(std::function<void(int fd, int number)> script, int connections, NodeProofForNonce nodeProof = {});
  ~ScriptedNode();
  ScriptedNode(const ScriptedNode&) = delete;
  ScriptedNode& operator=(const ScriptedNode&) = delete;

  NodeExchangeTarget Target() const { return {"node A", "127.0.0.1", port_}; }
  int32_t Port() const { return port_; }
  // Connections refused for their proof.
  int Refused() const { return refused_.load(); }
  // Waits until the node has served all its connections.
  void Wait();

 private:
  std::atomic<int> refused_{0};
  int listen_ = -1;
  int32_t port_ = 0;
  std::thread thread_;
};

// Runs the node's side of the handshake: the challenge, the node's proof (nodeProof's, or the key's
// when empty) and the client's proof; true when the client proves key (the connection is then sealed).
bool ClientProvesKey(int fd, const ClusterKey& key, const NodeProofForNonce& nodeProof = {});
// Reads one request; false when the client closed.
bool ReadClientRequest(int fd, NODE_PACKET_HEADER& header, std::vector<uint8_t>& payload);
void ReplyToClient(int fd, int32_t reply, std::span<const uint8_t> payload);

// A whole upload payload as a node takes it: the header through the node's decoder and the file's
// bytes after it; nothing when the node refuses the header.
struct ScriptedUpload {
  NodeUploadRequest request;
  std::span<const uint8_t> bytes;
};
std::optional<ScriptedUpload> DecodeUploadPayload(std::span<const uint8_t> payload);

}  // namespace clustertest
