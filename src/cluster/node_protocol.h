// The bytes of the worker-node protocol: the message header, the action codes, the fixed records
// of requests and replies (x86-64 in-memory layouts sent as they are), the payload limit of each
// request and the decoders that check a received payload before anything uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tracking/track_detection.h"
#include "tracking/tracker_config.h"

constexpr int32_t kNodeProtocolVersion = 177074;

// Request codes; each reply carries its request's code + 1.
constexpr int32_t ACTION_PING = 0;
constexpr int32_t ACTION_RESTART = 2;
constexpr int32_t ACTION_VIEW = 3;
constexpr int32_t ACTION_FILE_DELETE = 5;
constexpr int32_t ACTION_VIEW_LOG = 7;
constexpr int32_t ACTION_STATUS = 9;
constexpr int32_t ACTION_UPLOAD = 11;
constexpr int32_t ACTION_COMPUTE = 13;
constexpr int32_t ACTION_DOWNLOAD = 15;
constexpr int32_t ACTION_FILE_CLEAN = 17;

// "ACTION_PING" and so on; null for any other code.
const char* NodeActionName(int32_t action);

// A cluster holds at most this many nodes.
constexpr int kMaxClusterNodes = 100;
// The most observation times a status or compute request may carry.
constexpr int64_t kMaxNodeRequestTimes = 65536;

struct NODE_PACKET_HEADER {
  int32_t version;
  int32_t action;
  int64_t length;  // payload bytes that follow
};
static_assert(sizeof(NODE_PACKET_HEADER) == 16);
static_assert(offsetof(NODE_PACKET_HEADER, action) == 4);
static_assert(offsetof(NODE_PACKET_HEADER, length) == 8);

struct NODE_PING_INFO {
  int32_t deviceIndex;
  char device[128];
  char memory[128];
  char version[128];
  char diskUsage[128];
};
static_assert(sizeof(NODE_PING_INFO) == 516);
static_assert(offsetof(NODE_PING_INFO, device) == 4);
static_assert(offsetof(NODE_PING_INFO, memory) == 132);
static_assert(offsetof(NODE_PING_INFO, version) == 260);
static_assert(offsetof(NODE_PING_INFO, diskUsage) == 388);

struct NODE_LISTING_HEADER {
  int32_t count;
  int32_t isRoot;
  char path[1024];
};
static_assert(sizeof(NODE_LISTING_HEADER) == 1032);
static_assert(offsetof(NODE_LISTING_HEADER, isRoot) == 4);
static_assert(offsetof(NODE_LISTING_HEADER, path) == 8);

struct NODE_FILE_ENTRY {
  char name[400];
  double size;
  int32_t isFolder;
  uint8_t padding412[4];
};
static_assert(sizeof(NODE_FILE_ENTRY) == 416);
static_assert(offsetof(NODE_FILE_ENTRY, size) == 400);
static_assert(offsetof(NODE_FILE_ENTRY, isFolder) == 408);

struct NODE_DELETE_REQUEST {
  int32_t isFolder;
  char name[1024];
};
static_assert(sizeof(NODE_DELETE_REQUEST) == 1028);
static_assert(offsetof(NODE_DELETE_REQUEST, name) == 4);

// The fixed head of a status request; sub-action 0 carries count doubles after it.
struct NODE_STATUS_REQUEST {
  int32_t subAction;
  int32_t count;
};
static_assert(sizeof(NODE_STATUS_REQUEST) == 8);

// Reply 10: the sub-action answered (0) and whether the dataset was found.
struct NODE_FIND_REPLY {
  int32_t subAction;
  int32_t found;
};
static_assert(sizeof(NODE_FIND_REPLY) == 8);

struct NODE_STATE_REPLY {
  int32_t state;
  int32_t percent;
};
static_assert(sizeof(NODE_STATE_REPLY) == 8);

// Node states of NODE_STATE_REPLY.
constexpr int32_t kNodeStateInProgress = 1;
constexpr int32_t kNodeStateFinished = 2;
constexpr int32_t kNodeStateNoDataset = 3;
constexpr int32_t kNodeStateReady = 4;
constexpr int32_t kNodeStateCreatingResponse = 5;

struct NODE_UPLOAD_HEADER {
  char dataset[1024];
  char file[1024];
  int32_t size;
  int32_t index;
};
static_assert(sizeof(NODE_UPLOAD_HEADER) == 2056);
static_assert(offsetof(NODE_UPLOAD_HEADER, file) == 1024);
static_assert(offsetof(NODE_UPLOAD_HEADER, size) == 2048);
static_assert(offsetof(NODE_UPLOAD_HEADER, index) == 2052);

struct NODE_COMPUTE_BLOCK {
  TRACKER_CONFIG config;
  uint16_t threshold;
  uint16_t minThreshold;
  uint16_t shares[kMaxClusterNodes];
  int32_t sensitivity;
  int32_t imageCount;
  int32_t nodeCount;
  int32_t jobIndex;
  uint8_t reserved[4];
};
static_assert(sizeof(NODE_COMPUTE_BLOCK) == 392);
static_assert(offsetof(NODE_COMPUTE_BLOCK, threshold) == 168);
static_assert(offsetof(NODE_COMPUTE_BLOCK, minThreshold) == 170);
static_assert(offsetof(NODE_COMPUTE_BLOCK, shares) == 172);
static_assert(offsetof(NODE_COMPUTE_BLOCK, sensitivity) == 372);
static_assert(offsetof(NODE_COMPUTE_BLOCK, imageCount) == 376);
static_assert(offsetof(NODE_COMPUTE_BLOCK, nodeCount) == 380);
static_assert(offsetof(NODE_COMPUTE_BLOCK, jobIndex) == 384);
static_assert(offsetof(NODE_COMPUTE_BLOCK, reserved) == 388);

// Reply 16 carries TRACK_DETECTION records as they are.
static_assert(sizeof(TRACK_DETECTION) == 56);
static_assert(offsetof(TRACK_DETECTION, score) == 32);
static_assert(offsetof(TRACK_DETECTION, peak) == 40);
static_assert(offsetof(TRACK_DETECTION, x) == 44);
static_assert(offsetof(TRACK_DETECTION, y) == 48);
static_assert(offsetof(TRACK_DETECTION, reserved) == 52);

// The largest payload a node accepts for a request code: 0 for the header-only requests and
// for unknown codes, the record size or what the largest counts imply for the others. A header
// announcing more (or a negative length) ends the connection.
int64_t NodeRequestPayloadLimit(int32_t action);

// The head of a request whose payload the node streams rather than holds (the upload header);
// 0 for every other request.
size_t NodeRequestStreamHead(int32_t action);

// Whether the node takes the request in this form (with or without a payload).
bool NodeAcceptsRequestForm(int32_t action, bool withPayload);

// Copies text into a fixed field, cut to width - 1 bytes, the rest zero.
void SetNodeText(char* field, size_t width, const std::string& text);
template <size_t N>
void SetNodeText(char (&field)[N], const std::string& text) {
  SetNodeText(field, N, text);
}
// The text of a field when it has a NUL inside its width; nothing otherwise.
std::optional<std::string> GetNodeText(const char* field, size_t width);

// The decoded request payloads; each decoder returns nothing when the payload's size disagrees
// with its record or its counts, or a text field lacks its NUL.
struct NodeDeleteRequest {
  bool isFolder = false;
  std::string name;
};
std::optional<NodeDeleteRequest> DecodeNodeDeleteRequest(std::span<const uint8_t> payload);

// The folder of ACTION_VIEW: its text with the NUL, at most 1024 bytes in all.
std::optional<std::string> DecodeNodeViewFolder(std::span<const uint8_t> payload);

struct NodeStatusRequest {
  int32_t subAction = 0;
  std::vector<double> times;  // sub-action 0 only
};
std::optional<NodeStatusRequest> DecodeNodeStatusRequest(std::span<const uint8_t> payload);

struct NodeUploadRequest {
  std::string dataset;
  std::string file;
  int32_t index = 0;
};
// The upload header, checked against the whole payload's length: the node streams the file's
// bytes that follow it.
std::optional<NodeUploadRequest> DecodeNodeUploadHeader(std::span<const uint8_t> head, int64_t payloadLength);

struct NodeComputeRequest {
  NODE_COMPUTE_BLOCK block{};
  std::vector<double> times;
};
// Besides the sizes: node count 1..100, 0 <= job index < node count, and a tracker
// configuration the search can run with (IsNodeTrackerConfigUsable).
std::optional<NodeComputeRequest> DecodeNodeComputeRequest(std::span<const uint8_t> payload);
// Finite motion values, granularity 0..100, non-negative crop, thread count, time limit,
// minimum movement and image shift.
bool IsNodeTrackerConfigUsable(const TRACKER_CONFIG& config);

// "%.0f B" below 1024 bytes, "%.1f KB" below 1 048 576, else "%.1f MB".
std::string FormatNodeDiskUsage(double bytes);

// One whole message: the header (version 177074, action, payload size) and the payload.
std::vector<uint8_t> EncodeNodeMessage(int32_t action, std::span<const uint8_t> payload);
template <class Record>
std::span<const uint8_t> NodeRecordBytes(const Record& record) {
  return {reinterpret_cast<const uint8_t*>(&record), sizeof(Record)};
}
