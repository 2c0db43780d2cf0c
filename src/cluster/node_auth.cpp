// Nonces and HMAC-SHA256 proofs of the cluster key.
#include "cluster/node_auth.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Builds every proof and session key from one primitive, KeyedDigest, which runs HMAC-SHA256 over
// a context text and two nonces. The contexts keep the four results apart although they share the
// cluster key and nonces. Both sides must use identical texts and nonce order, or the proofs won't
// match.
constexpr std::string_view kControllerProofContext = "Norvex worker-node controller proof 2";
constexpr std::string_view kNodeProofContext = "Norvex worker-node node proof 1";
constexpr std::string_view kToNodeContext = "Norvex worker-node session controller to node 1";
constexpr std::string_view kToControllerContext = "Norvex worker-node session node to controller 1";

// HMAC-SHA256 under key of context || first || second.
bool KeyedDigest(const ClusterKey& key, std::string_view context, std::span<const uint8_t> first,
                 std::span<const uint8_t> second, std::array<uint8_t, 32>& digest) {
  // The parts are joined without separators or lengths. That stays unambiguous because the
  // contexts are constants and the callers admit only 32-byte nonces, so 64 bytes always follow
  // the context.
  std::vector<uint8_t> message(context.begin(), context.end());
  message.insert(message.end(), first.begin(), first.end());
  message.insert(message.end(), second.begin(), second.end());
  unsigned int length = 0;
  return HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), digest.data(),
              &length) != nullptr &&
         length == digest.size();
}

}  // namespace

bool MakeNodeNonce(NodeNonce& nonce) { return RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) == 1; }

bool ComputeNodeProof(const ClusterKey& key, NodeProofRole role, std::span<const uint8_t> nodeNonce,
                      std::span<const uint8_t> clientNonce, NodeProof& proof) {
  if (nodeNonce.size() != kNodeNonceSize || clientNonce.size() != kNodeNonceSize) return false;
  const bool controller = role == NodeProofRole::kController;
  const std::string_view context = controller ? kControllerProofContext : kNodeProofContext;
  // Each role puts the other side's nonce first: the controller signs nN then nC, the node nC then
  // nN.
  const std::span<const uint8_t> first = controller ? nodeNonce : clientNonce;
  const std::span<const uint8_t> second = controller ? clientNonce : nodeNonce;
  return KeyedDigest(key, context, first, second, proof);
}

bool DeriveNodeSessionKeys(const ClusterKey& key, std::span<const uint8_t> nodeNonce,
                           std::span<const uint8_t> clientNonce, NodeSessionKeys& keys) {
  if (nodeNonce.size() != kNodeNonceSize || clientNonce.size() != kNodeNonceSize) return false;
  // Both keys use the same nonce order and differ by context alone. If the second digest fails,
  // toNode is already filled, so keys may be used only after a true result.
  return KeyedDigest(key, kToNodeContext, nodeNonce, clientNonce, keys.toNode) &&
         KeyedDigest(key, kToControllerContext, nodeNonce, clientNonce, keys.toController);
}

bool NodeProofMatches(const ClusterKey& key, NodeProofRole role, std::span<const uint8_t> nodeNonce,
                      std::span<const uint8_t> clientNonce, std::span<const uint8_t> proof) {
  // The length is checked first because the comparison below reads 32 bytes from proof.
  if (proof.size() != kNodeProofSize) return false;
  NodeProof expected;
  // A failed computation counts as a mismatch, and the && keeps the unset expected from being
  // compared.
  return ComputeNodeProof(key, role, nodeNonce, clientNonce, expected) &&
         CRYPTO_memcmp(expected.data(), proof.data(), expected.size()) == 0;
}

int64_t NodeProofPayloadLimit(int32_t action) {
  // Codes 21 and 20 each allow 32 bytes; any other code gives 0.
  if (action == ACTION_AUTH_NODE_CHALLENGE) return static_cast<int64_t>(kNodeNonceSize);
  return action == ACTION_AUTH_PROOF ? static_cast<int64_t>(kNodeProofSize) : 0;
}
