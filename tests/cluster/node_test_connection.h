// A raw client connection to a node on 127.0.0.1, for tests that hold many connections at once or
// send messages in pieces: it reads the node's challenge and may run the key's handshake, after
// which its messages are sealed as the session's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "cluster/node_auth.h"
#include "cluster/node_framing.h"
#include "cluster/node_protocol.h"
#include "cluster/node_session_cipher.h"

namespace clustertest {

struct NodeTestMessage {
  NODE_PACKET_HEADER header{};
  std::vector<uint8_t> payload;
};

class NodeTestConnection {
 public:
  // An unconnected socket (its descriptor is taken now).
  NodeTestConnection();
  // A socket connected to the port.
  explicit NodeTestConnection(int port);
  ~NodeTestConnection();
  NodeTestConnection(const NodeTestConnection&) = delete;
  NodeTestConnection& operator=(const NodeTestConnection&) = delete;

  bool Connect(int port);
  // Reads the node's challenge; false when the node closed or sent something else.
  bool ReadChallenge();
  // Runs the handshake with the application-data folder's key; false when the node's proof is wrong.
  bool Prove();
  bool Send(std::span<const uint8_t> bytes);
  // The bytes of a request as this connection sends it: sealed once proven, else clear.
  std::vector<uint8_t> Message(int32_t action, std::span<const uint8_t> payload);
  // One whole message, opened once proven; nothing when the node closed, sent nothing within 10 s
  // or sent a message that does not authenticate.
  std::optional<NodeTestMessage> ReadMessage();
  // Waits (at most 10 s) for the node to close the connection; false when it stays open.
  bool ClosedByNode();
  // Open, with nothing to read at this moment.
  bool OpenAndQuiet();
  void Close();

 private:
  bool ReadAll(void* out, size_t size);
  int fd_ = -1;
  NodeNonce nonce_{};
  std::optional<NodeSessionCipher> sealer_;
  std::optional<NodeMessageReceiver> opener_;
};

}  // namespace clustertest
