// The mutual proof of the cluster key that opens every worker-node connection, before the first
// request. Each side proves the key over both fresh nonces, the node first, so that a process on
// a node's port without the key learns nothing from the controlling instance:
//
//   node   -> client  {177074, ACTION_AUTH_CHALLENGE (19), 32}       + node nonce nN
//   client -> node    {177074, ACTION_AUTH_NODE_CHALLENGE (21), 32}  + client nonce nC
//                     (the client sends it as soon as it is connected, without waiting for nN)
//   node   -> client  {177074, ACTION_AUTH_NODE_PROOF (22), 32}
//                     + HMAC-SHA256(cluster key, "Norvex worker-node node proof 1" || nC || nN)
//   client -> node    {177074, ACTION_AUTH_PROOF (20), 32}
//                     + HMAC-SHA256(cluster key, "Norvex worker-node controller proof 2" || nN || nC)
//
// Both sides then derive the keys of the session from the cluster key and both nonces, and seal
// every further message with them (node_session_cipher.h):
//
//   controller to node: HMAC-SHA256(cluster key, "Norvex worker-node session controller to node 1" || nN || nC)
//   node to controller: HMAC-SHA256(cluster key, "Norvex worker-node session node to controller 1" || nN || nC)
//
// The client sends its request only after it checked the node's proof; the node takes nothing
// but these two messages, in this order, before the client's proof. Any other message, a wrong
// proof or a missing one closes the connection. The two proofs have their own context texts, so
// neither side's proof can be reflected as the other's, and each is good for its nonces only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "cluster/cluster_key.h"

constexpr int32_t ACTION_AUTH_CHALLENGE = 19;
constexpr int32_t ACTION_AUTH_PROOF = ACTION_AUTH_CHALLENGE + 1;
constexpr int32_t ACTION_AUTH_NODE_CHALLENGE = 21;
constexpr int32_t ACTION_AUTH_NODE_PROOF = ACTION_AUTH_NODE_CHALLENGE + 1;

constexpr size_t kNodeNonceSize = 32;
constexpr size_t kNodeProofSize = 32;
using NodeNonce = std::array<uint8_t, kNodeNonceSize>;
using NodeProof = std::array<uint8_t, kNodeProofSize>;

// Which side a proof comes from; each has its own context text.
enum class NodeProofRole { kController, kNode };

// A fresh nonce from the system's random source; false when it gave none.
bool MakeNodeNonce(NodeNonce& nonce);
// The proof of role over the nonces: the controller's covers nodeNonce || clientNonce, the node's
// clientNonce || nodeNonce. False when the HMAC could not be computed or a nonce has the wrong size
// (nothing may then be sent or accepted).
bool ComputeNodeProof(const ClusterKey& key, NodeProofRole role, std::span<const uint8_t> nodeNonce,
                      std::span<const uint8_t> clientNonce, NodeProof& proof);
// Whether proof is role's proof for the nonces, compared in constant time.
bool NodeProofMatches(const ClusterKey& key, NodeProofRole role, std::span<const uint8_t> nodeNonce,
                      std::span<const uint8_t> clientNonce, std::span<const uint8_t> proof);

// The keys of one proven connection, one per direction.
struct NodeSessionKeys {
  ClusterKey toNode{};
  ClusterKey toController{};
};
// False when a nonce has the wrong size or the HMAC could not be computed.
bool DeriveNodeSessionKeys(const ClusterKey& key, std::span<const uint8_t> nodeNonce,
                           std::span<const uint8_t> clientNonce, NodeSessionKeys& keys);

// The largest payload a node takes before the proof: a nonce's size for ACTION_AUTH_NODE_CHALLENGE,
// the proof's size for ACTION_AUTH_PROOF, 0 for every other code (which ends the connection when
// it announces a payload).
int64_t NodeProofPayloadLimit(int32_t action);
