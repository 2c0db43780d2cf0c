// The proof of the cluster key that opens every worker-node connection, before the first request:
//
//   node   -> client  header {177074, ACTION_AUTH_CHALLENGE (19), 32} + 32 fresh random bytes (nonce)
//   client -> node    header {177074, ACTION_AUTH_PROOF (20), 32}
//                     + HMAC-SHA256(cluster key, "Norvex worker-node proof 1" || nonce)
//
// The node sends its challenge as soon as it accepts a connection and takes nothing but the proof
// as the first message; a missing or wrong proof closes the connection. After the proof both sides
// speak the worker-node protocol unchanged. A proof is good for its own nonce only, so a proof
// seen on one connection opens no other.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "cluster/cluster_key.h"

constexpr int32_t ACTION_AUTH_CHALLENGE = 19;
constexpr int32_t ACTION_AUTH_PROOF = ACTION_AUTH_CHALLENGE + 1;

constexpr size_t kNodeNonceSize = 32;
constexpr size_t kNodeProofSize = 32;
using NodeNonce = std::array<uint8_t, kNodeNonceSize>;
using NodeProof = std::array<uint8_t, kNodeProofSize>;

// A fresh nonce from the system's random source; false when it gave none.
bool MakeNodeNonce(NodeNonce& nonce);
// false when the HMAC could not be computed (nothing may then be sent or accepted).
bool ComputeNodeProof(const ClusterKey& key, std::span<const uint8_t> nonce, NodeProof& proof);
// Whether proof is the key's proof for nonce, compared in constant time.
bool NodeProofMatches(const ClusterKey& key, const NodeNonce& nonce, std::span<const uint8_t> proof);

// The largest payload a node takes before the proof: the proof's size for ACTION_AUTH_PROOF, 0
// for every other code (which ends the connection when it announces a payload).
int64_t NodeProofPayloadLimit(int32_t action);
