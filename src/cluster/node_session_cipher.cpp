// AES-256-GCM segments of a proven worker-node connection.
#include "cluster/node_session_cipher.h"

#include <climits>

#include "core/little_endian.h"

namespace {

constexpr size_t kNonceBytes = 12;

// The sealed length of a payload cut into whole segments from its start; an empty one is one
// empty segment.
uint64_t SealedFromStart(uint64_t plain) {
  const uint64_t segments = plain == 0 ? 1 : (plain + kNodeSegmentBytes - 1) / kNodeSegmentBytes;
  return plain + segments * kNodeTagBytes;
}

// The inverse for a rest of segments that may be absent (allowEmpty: a sealed length of 0).
std::optional<uint64_t> PlainFromStart(uint64_t sealed, bool allowEmpty) {
  if (sealed == 0) return allowEmpty ? std::optional<uint64_t>(0) : std::nullopt;
  const uint64_t whole = sealed / (kNodeSegmentBytes + kNodeTagBytes);
  const uint64_t rest = sealed % (kNodeSegmentBytes + kNodeTagBytes);
  if (rest == 0) return whole * kNodeSegmentBytes;
  // A last segment holds at least one byte, except the one empty segment of an empty payload.
  if (rest < kNodeTagBytes || (rest == kNodeTagBytes && (whole > 0 || allowEmpty))) return std::nullopt;
  return whole * kNodeSegmentBytes + (rest - kNodeTagBytes);
}

}  // namespace

uint64_t NodeSealedLength(uint64_t plain, size_t head) {
  if (head > 0 && plain >= head) {
    const uint64_t rest = plain - head;
    return head + kNodeTagBytes + (rest == 0 ? 0 : SealedFromStart(rest));
  }
  return SealedFromStart(plain);
}

std::optional<uint64_t> NodePlainLength(uint64_t sealed, size_t head) {
  // A payload shorter than its head is sealed from its start, in one segment shorter than the head.
  if (head > 0 && sealed >= head + kNodeTagBytes) {
    const std::optional<uint64_t> rest = PlainFromStart(sealed - head - kNodeTagBytes, true);
    if (!rest) return std::nullopt;
    return head + *rest;
  }
  return PlainFromStart(sealed, false);
}

size_t NodeSegmentSize(uint64_t plain, size_t head, uint64_t offset) {
  if (head > 0 && plain >= head) {
    if (offset == 0) return head;
    offset -= head;
    plain -= head;
  }
  return static_cast<size_t>(std::min<uint64_t>(plain - std::min(offset, plain), kNodeSegmentBytes));
}

NodeSessionCipher::NodeSessionCipher(const ClusterKey& key) : m_context(EVP_CIPHER_CTX_new()), m_key(key) {}

void NodeSessionCipher::NextNonce(uint8_t* nonce) {
  WriteLE<uint32_t>(nonce, 0);
  WriteLE<uint64_t>(nonce + 4, m_count++);
}

bool NodeSessionCipher::Seal(std::span<const uint8_t> header, std::span<const uint8_t> plain, uint8_t* out) {
  uint8_t nonce[kNonceBytes];
  NextNonce(nonce);
  EVP_CIPHER_CTX* context = m_context.get();
  int length = 0;
  if (!context || plain.size() > INT_MAX ||
      EVP_EncryptInit_ex(context, EVP_aes_256_gcm(), nullptr, m_key.data(), nonce) != 1 ||
      EVP_EncryptUpdate(context, nullptr, &length, header.data(), static_cast<int>(header.size())) != 1) {
    return false;
  }
  if (!plain.empty() && EVP_EncryptUpdate(context, out, &length, plain.data(), static_cast<int>(plain.size())) != 1) {
    return false;
  }
  uint8_t unused[kNodeTagBytes];
  return EVP_EncryptFinal_ex(context, unused, &length) == 1 &&
         EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, kNodeTagBytes, out + plain.size()) == 1;
}

bool NodeSessionCipher::Open(std::span<const uint8_t> header, std::span<const uint8_t> sealed, uint8_t* plainOut) {
  uint8_t nonce[kNonceBytes];
  NextNonce(nonce);
  EVP_CIPHER_CTX* context = m_context.get();
  if (!context || sealed.size() < kNodeTagBytes || sealed.size() > INT_MAX) return false;
  const size_t plainSize = sealed.size() - kNodeTagBytes;
  uint8_t tag[kNodeTagBytes];
  std::copy(sealed.end() - kNodeTagBytes, sealed.end(), tag);
  int length = 0;
  if (EVP_DecryptInit_ex(context, EVP_aes_256_gcm(), nullptr, m_key.data(), nonce) != 1 ||
      EVP_DecryptUpdate(context, nullptr, &length, header.data(), static_cast<int>(header.size())) != 1) {
    return false;
  }
  if (plainSize > 0 &&
      EVP_DecryptUpdate(context, plainOut, &length, sealed.data(), static_cast<int>(plainSize)) != 1) {
    return false;
  }
  return EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, kNodeTagBytes, tag) == 1 &&
         EVP_DecryptFinal_ex(context, tag, &length) == 1;
}
