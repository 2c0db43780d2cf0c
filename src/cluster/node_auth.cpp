// Nonces and HMAC-SHA256 proofs of the cluster key.
#include "cluster/node_auth.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstring>
#include <vector>

namespace {

constexpr char kNodeProofContext[] = "Norvex worker-node proof 1";

}  // namespace

bool MakeNodeNonce(NodeNonce& nonce) { return RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) == 1; }

bool ComputeNodeProof(const ClusterKey& key, std::span<const uint8_t> nonce, NodeProof& proof) {
  std::vector<uint8_t> message(sizeof kNodeProofContext - 1 + nonce.size());
  std::memcpy(message.data(), kNodeProofContext, sizeof kNodeProofContext - 1);
  if (!nonce.empty()) std::memcpy(message.data() + sizeof kNodeProofContext - 1, nonce.data(), nonce.size());
  unsigned int length = 0;
  return HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), proof.data(),
              &length) != nullptr &&
         length == proof.size();
}

bool NodeProofMatches(const ClusterKey& key, const NodeNonce& nonce, std::span<const uint8_t> proof) {
  if (proof.size() != kNodeProofSize) return false;
  NodeProof expected;
  return ComputeNodeProof(key, nonce, expected) && CRYPTO_memcmp(expected.data(), proof.data(), expected.size()) == 0;
}

int64_t NodeProofPayloadLimit(int32_t action) {
  return action == ACTION_AUTH_PROOF ? static_cast<int64_t>(kNodeProofSize) : 0;
}
