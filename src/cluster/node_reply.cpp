// Checks and decodes the node's replies.
#include "cluster/node_reply.h"

#include <cstring>

#include "cluster/node_auth.h"
#include "core/little_endian.h"

namespace {

// Turns the raw payload of a node's reply into a typed value, or into nothing when its length,
// counts or texts don't fit. Fixed-size replies share one exact-length copy. The listing and the
// detections begin with a count, which is checked against its maximum and then against the bytes
// left before memory is sized by it. The payload limits are a separate table, looked up by reply
// code.
template <class Record>
std::optional<Record> DecodeExactNodeRecord(std::span<const uint8_t> payload) {
  if (payload.size() != sizeof(Record)) return std::nullopt;
  Record record;
  std::memcpy(&record, payload.data(), sizeof record);
  return record;
}

// N is deduced from the array, so the search for the NUL covers exactly the field and can't be
// given a wrong size.
template <size_t N>
bool HasNodeTextEnd(const char (&field)[N]) {
  return GetNodeText(field, N).has_value();
}

}  // namespace

int64_t NodeReplyPayloadLimit(int32_t reply) {
  switch (reply) {
    case ACTION_AUTH_CHALLENGE: return kNodeNonceSize;
    case ACTION_AUTH_NODE_PROOF: return kNodeProofSize;
    case kReplyPing: return sizeof(NODE_PING_INFO);
    case kReplyListing: return sizeof(NODE_LISTING_HEADER) + kMaxNodeListingEntries * sizeof(NODE_FILE_ENTRY);
    case kReplyDelete: return 4;
    case kReplyLog: return kMaxNodeLogBytes;
    case kReplyDatasetFound: return sizeof(NODE_FIND_REPLY);
    case kReplyNodeState: return sizeof(NODE_STATE_REPLY);
    // The cast keeps the product in signed 64 bits: 4 + 4,194,304 * 56 = 234,881,028 bytes.
    case kReplyDetections: return 4 + kMaxNodeDetections * static_cast<int64_t>(sizeof(TRACK_DETECTION));
    // kReplyStored and kReplyCleaned land here too: they carry no payload.
    default: return 0;
  }
}

std::optional<NODE_PING_INFO> DecodeNodePingReply(std::span<const uint8_t> payload) {
  auto info = DecodeExactNodeRecord<NODE_PING_INFO>(payload);
  if (!info || !HasNodeTextEnd(info->device) || !HasNodeTextEnd(info->memory) || !HasNodeTextEnd(info->version) ||
      !HasNodeTextEnd(info->diskUsage)) {
    return std::nullopt;
  }
  return info;
}

std::optional<NodeListingReply> DecodeNodeListingReply(std::span<const uint8_t> payload) {
  ByteReader reader(payload);
  NODE_LISTING_HEADER header;
  if (!reader.ReadRecord(header) || header.count < 0 || header.count > kMaxNodeListingEntries) return std::nullopt;
  // The count is already within 0 to 65536, so the cast and the product can't wrap. Equality
  // refuses a cut-off listing as well as one with bytes left over.
  if (reader.Remaining() != static_cast<size_t>(header.count) * sizeof(NODE_FILE_ENTRY)) return std::nullopt;
  const auto path = GetNodeText(header.path, sizeof header.path);
  if (!path) return std::nullopt;
  NodeListingReply listing;
  listing.isRoot = header.isRoot != 0;
  listing.path = *path;
  listing.entries.resize(static_cast<size_t>(header.count));
  for (NODE_FILE_ENTRY& entry : listing.entries) {
    // One name without its NUL refuses the whole listing, so a caller never gets part of one.
    if (!reader.ReadRecord(entry) || !HasNodeTextEnd(entry.name)) return std::nullopt;
  }
  return listing;
}

std::optional<bool> DecodeNodeDeleteReply(std::span<const uint8_t> payload) {
  // Takes one to four bytes and looks at the first only: 01 00 00 00 gives true, 02 gives false.
  if (payload.empty() || payload.size() > 4) return std::nullopt;
  return (payload[0] & 1) != 0;
}

std::optional<NODE_FIND_REPLY> DecodeNodeFindReply(std::span<const uint8_t> payload) {
  return DecodeExactNodeRecord<NODE_FIND_REPLY>(payload);
}

std::optional<NODE_STATE_REPLY> DecodeNodeStateReply(std::span<const uint8_t> payload) {
  return DecodeExactNodeRecord<NODE_STATE_REPLY>(payload);
}

std::optional<std::vector<TRACK_DETECTION>> DecodeNodeDetectionsReply(std::span<const uint8_t> payload) {
  ByteReader reader(payload);
  int32_t count = 0;
  // The order matters: the count is tested only once it has been read, and it sizes the vector
  // only after both checks.
  if (!reader.Read(count) || count < 0 || count > kMaxNodeDetections) return std::nullopt;
  if (reader.Remaining() != static_cast<size_t>(count) * sizeof(TRACK_DETECTION)) return std::nullopt;
  std::vector<TRACK_DETECTION> detections(static_cast<size_t>(count));
  for (TRACK_DETECTION& detection : detections) reader.ReadRecord(detection);
  return detections;
}
