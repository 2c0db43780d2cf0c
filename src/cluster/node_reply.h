// The client's side of the node's replies: the largest payload each reply code may carry and the
// decoders that check a reply (length against its counts, a NUL inside every text field) before
// anything uses it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cluster/node_protocol.h"

// Reply codes with a payload the client hands on.
constexpr int32_t kReplyPing = ACTION_PING + 1;
constexpr int32_t kReplyListing = ACTION_VIEW + 1;
constexpr int32_t kReplyDelete = ACTION_FILE_DELETE + 1;
constexpr int32_t kReplyLog = ACTION_VIEW_LOG + 1;
constexpr int32_t kReplyDatasetFound = ACTION_STATUS + 1;
constexpr int32_t kReplyStored = ACTION_UPLOAD + 1;
constexpr int32_t kReplyNodeState = ACTION_COMPUTE + 1;
constexpr int32_t kReplyDetections = ACTION_DOWNLOAD + 1;
constexpr int32_t kReplyCleaned = ACTION_FILE_CLEAN + 1;

// The most entries of a listing and detections of a download the client takes.
constexpr int64_t kMaxNodeListingEntries = 65536;
constexpr int64_t kMaxNodeDetections = 1 << 22;
// The most bytes of a node's log the client takes (the node rotates its log at 2 MiB).
constexpr int64_t kMaxNodeLogBytes = 8 << 20;

// The largest payload the client accepts for a reply code; 0 for the header-only replies and for
// unknown codes (whose payload is skipped unread by a receiver that knows no limit).
int64_t NodeReplyPayloadLimit(int32_t reply);

std::optional<NODE_PING_INFO> DecodeNodePingReply(std::span<const uint8_t> payload);

struct NodeListingReply {
  bool isRoot = false;
  std::string path;
  std::vector<NODE_FILE_ENTRY> entries;
};
std::optional<NodeListingReply> DecodeNodeListingReply(std::span<const uint8_t> payload);

// Reply 6: bit 0 of the first byte tells whether the item was deleted.
std::optional<bool> DecodeNodeDeleteReply(std::span<const uint8_t> payload);
std::optional<NODE_FIND_REPLY> DecodeNodeFindReply(std::span<const uint8_t> payload);
std::optional<NODE_STATE_REPLY> DecodeNodeStateReply(std::span<const uint8_t> payload);
// Reply 16: int32 count, then count detections.
std::optional<std::vector<TRACK_DETECTION>> DecodeNodeDetectionsReply(std::span<const uint8_t> payload);
