// The protection of a proven worker-node connection. After the two proofs every message, in both
// directions, is sealed with AES-256-GCM under a key of its direction derived from the cluster key
// and both nonces (DeriveNodeSessionKeys): a peer without the cluster key can neither read a
// message nor forge, alter, reorder, repeat or move one into another connection.
//
// A sealed message keeps the framing: its clear 16-byte header {177074, action, length} is
// followed by `length` bytes, the payload cut into segments, each sent as its ciphertext and a
// 16-byte tag. Segments hold 4096 payload bytes (the last one fewer); a payload that streams
// after a head (an upload) has the head as its first segment; an empty payload is one empty
// segment, so a header-only message carries a tag too. The header is each segment's associated
// data; the nonce is four zero bytes and the little-endian count of segments sealed before in
// that direction.
#pragma once

#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "cluster/cluster_key.h"

constexpr size_t kNodeSegmentBytes = 4096;
constexpr size_t kNodeTagBytes = 16;

// The bytes on the wire after the header for a payload of plain bytes whose first head bytes (0:
// none) form a segment of their own; head is at most a segment's size.
uint64_t NodeSealedLength(uint64_t plain, size_t head);
// The payload's size for a sealed length; nothing when no payload has that sealed length.
std::optional<uint64_t> NodePlainLength(uint64_t sealed, size_t head);
// The size of the payload's segment that starts at offset.
size_t NodeSegmentSize(uint64_t plain, size_t head, uint64_t offset);

// One direction of a session: seals or opens its segments in order.
class NodeSessionCipher {
 public:
  explicit NodeSessionCipher(const ClusterKey& key);
  // Seals the next segment: plain.size() + 16 bytes (ciphertext, tag) written to out; false when
  // the cipher failed (nothing may then be sent).
  bool Seal(std::span<const uint8_t> header, std::span<const uint8_t> plain, uint8_t* out);
  // Opens the next segment (ciphertext and tag) into plainOut (sealed.size() - 16 bytes); false
  // when it does not authenticate under this header at this place of the session.
  bool Open(std::span<const uint8_t> header, std::span<const uint8_t> sealed, uint8_t* plainOut);

 private:
  struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
  };
  void NextNonce(uint8_t* nonce);

  std::unique_ptr<EVP_CIPHER_CTX, ContextFree> m_context;
  ClusterKey m_key;
  uint64_t m_count = 0;  // segments sealed or opened so far
};
