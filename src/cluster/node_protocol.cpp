// Worker-node protocol: request limits, text fields and the payload decoders.
#include "cluster/node_protocol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/little_endian.h"

namespace {

// Turns received request payloads into typed values, or into nothing when a check fails. The
// per-action limit and stream head bound what a receiver gathers; the decoders then hold the exact
// size against the record and its counts, and copy the record out of the byte span before reading
// its texts and times. EncodeNodeMessage goes the other way, putting a header before a payload.
// The functions share no mutable state, so they need no order among themselves.
constexpr int64_t kViewFolderWidth = 1024;

// Demands an exact size, with neither missing nor surplus bytes: a status request with 3 times is
// 8 + 24 = 32 bytes. The range is tested before count is multiplied.
bool NodeTimesFit(int64_t count, int64_t headSize, size_t payloadSize) {
  return count >= 0 && count <= kMaxNodeRequestTimes &&
         static_cast<int64_t>(payloadSize) == headSize + 8 * count;
}

// Call it only after NodeTimesFit: a negative count would turn into a huge size. The bytes are
// copied because the span need not be aligned for double.
std::vector<double> ReadNodeTimes(std::span<const uint8_t> payload, size_t at, int64_t count) {
  std::vector<double> times(static_cast<size_t>(count));
  if (count > 0) std::memcpy(times.data(), payload.data() + at, times.size() * sizeof(double));
  return times;
}

bool NodeValueIsFinite(double value) { return std::isfinite(value); }

}  // namespace

// Reply codes give null as well, so test the result before printing it.
const char* NodeActionName(int32_t action) {
  switch (action) {
    case ACTION_PING: return "ACTION_PING";
    case ACTION_RESTART: return "ACTION_RESTART";
    case ACTION_VIEW: return "ACTION_VIEW";
    case ACTION_FILE_DELETE: return "ACTION_FILE_DELETE";
    case ACTION_VIEW_LOG: return "ACTION_VIEW_LOG";
    case ACTION_STATUS: return "ACTION_STATUS";
    case ACTION_UPLOAD: return "ACTION_UPLOAD";
    case ACTION_COMPUTE: return "ACTION_COMPUTE";
    case ACTION_DOWNLOAD: return "ACTION_DOWNLOAD";
    case ACTION_FILE_CLEAN: return "ACTION_FILE_CLEAN";
    default: return nullptr;
  }
}

int64_t NodeRequestPayloadLimit(int32_t action) {
  switch (action) {
    case ACTION_VIEW: return kViewFolderWidth;
    case ACTION_FILE_DELETE: return sizeof(NODE_DELETE_REQUEST);
    case ACTION_STATUS: return sizeof(NODE_STATUS_REQUEST) + 8 * kMaxNodeRequestTimes;
    // Comes to 2056 + 2147483647 = 2147485703, more than an int32_t holds, which is why lengths
    // are 64-bit.
    case ACTION_UPLOAD: return static_cast<int64_t>(sizeof(NODE_UPLOAD_HEADER)) + std::numeric_limits<int32_t>::max();
    case ACTION_COMPUTE: return sizeof(NODE_COMPUTE_BLOCK) + 8 * kMaxNodeRequestTimes;
    default: return 0;
  }
}

size_t NodeRequestStreamHead(int32_t action) { return action == ACTION_UPLOAD ? sizeof(NODE_UPLOAD_HEADER) : 0; }

bool NodeAcceptsRequestForm(int32_t action, bool withPayload) {
  switch (action) {
    case ACTION_PING:
    case ACTION_RESTART:
    case ACTION_VIEW_LOG:
    case ACTION_DOWNLOAD:
    case ACTION_FILE_CLEAN:
      return !withPayload;
    case ACTION_FILE_DELETE:
    case ACTION_UPLOAD:
    case ACTION_COMPUTE:
      return withPayload;
    case ACTION_VIEW:
    case ACTION_STATUS:
      return true;
    default:
      return false;
  }
}

void SetNodeText(char* field, size_t width, const std::string& text) {
  // Clearing the whole field supplies the closing NUL and keeps earlier bytes out of a record that
  // is sent as it is.
  std::memset(field, 0, width);
  // Without this, width - 1 would wrap to the largest size_t and the copy would run past the
  // field.
  if (width == 0) return;
  std::memcpy(field, text.data(), std::min(text.size(), width - 1));
}

// The search stops at width, so an unterminated field is never read past its end. A field starting
// with NUL gives an empty string, which differs from nothing.
std::optional<std::string> GetNodeText(const char* field, size_t width) {
  const void* nul = std::memchr(field, 0, width);
  if (!nul) return std::nullopt;
  return std::string(field, static_cast<const char*>(nul));
}

std::optional<NodeDeleteRequest> DecodeNodeDeleteRequest(std::span<const uint8_t> payload) {
  if (payload.size() != sizeof(NODE_DELETE_REQUEST)) return std::nullopt;
  NODE_DELETE_REQUEST record;
  std::memcpy(&record, payload.data(), sizeof record);
  std::optional<std::string> name = GetNodeText(record.name, sizeof record.name);
  if (!name) return std::nullopt;
  // Only the value 1 means a folder; any other number counts as a file.
  return NodeDeleteRequest{record.isFolder == 1, *name};
}

std::optional<std::string> DecodeNodeViewFolder(std::span<const uint8_t> payload) {
  if (payload.empty() || static_cast<int64_t>(payload.size()) > kViewFolderWidth) return std::nullopt;
  return GetNodeText(reinterpret_cast<const char*>(payload.data()), payload.size());
}

std::optional<NodeStatusRequest> DecodeNodeStatusRequest(std::span<const uint8_t> payload) {
  if (payload.size() < sizeof(int32_t)) return std::nullopt;
  NodeStatusRequest request;
  request.subAction = ReadLE<int32_t>(payload.data());
  // Other sub-actions need just their 4-byte code and may bring up to 8 bytes; count is then
  // ignored. Sub-action 0 needs the full head and its times.
  if (request.subAction != 0) return payload.size() <= sizeof(NODE_STATUS_REQUEST) ? std::optional(request) : std::nullopt;
  if (payload.size() < sizeof(NODE_STATUS_REQUEST)) return std::nullopt;
  const int64_t count = ReadLE<int32_t>(payload.data() + offsetof(NODE_STATUS_REQUEST, count));
  if (!NodeTimesFit(count, sizeof(NODE_STATUS_REQUEST), payload.size())) return std::nullopt;
  request.times = ReadNodeTimes(payload, sizeof(NODE_STATUS_REQUEST), count);
  return request;
}

// A payload shorter than the head arrives here whole and fails the first size test. A file of 1000
// bytes needs payloadLength 3056; size 0 passes as an empty file.
std::optional<NodeUploadRequest> DecodeNodeUploadHeader(std::span<const uint8_t> head, int64_t payloadLength) {
  if (head.size() != sizeof(NODE_UPLOAD_HEADER)) return std::nullopt;
  NODE_UPLOAD_HEADER header;
  std::memcpy(&header, head.data(), sizeof header);
  if (header.size < 0 || header.index < 0) return std::nullopt;
  if (payloadLength != static_cast<int64_t>(sizeof(NODE_UPLOAD_HEADER)) + header.size) return std::nullopt;
  std::optional<std::string> dataset = GetNodeText(header.dataset, sizeof header.dataset);
  std::optional<std::string> file = GetNodeText(header.file, sizeof header.file);
  if (!dataset || !file) return std::nullopt;
  return NodeUploadRequest{*dataset, *file, header.index};
}

bool IsNodeTrackerConfigUsable(const TRACKER_CONFIG& c) {
  // Infinity would pass the >= 0 tests below, so finiteness is tested separately. Rates, speeds
  // and angles may be negative.
  for (double value : {c.rateStart, c.rateStop, c.minImageShift, c.speedStart, c.speedStop, c.positionAngleStart,
                       c.positionAngleStop, c.timeLimitMinutes, c.minMovement}) {
    if (!NodeValueIsFinite(value)) return false;
  }
  return c.granularityPct >= 0 && c.granularityPct <= 100 && c.cropPixels >= 0 && c.threadCount >= 0 &&
         c.timeLimitMinutes >= 0 && c.minMovement >= 0 && c.minImageShift >= 0;
}

std::optional<NodeComputeRequest> DecodeNodeComputeRequest(std::span<const uint8_t> payload) {
  if (payload.size() < sizeof(NODE_COMPUTE_BLOCK)) return std::nullopt;
  NodeComputeRequest request;
  std::memcpy(&request.block, payload.data(), sizeof request.block);
  const NODE_COMPUTE_BLOCK& block = request.block;
  if (!NodeTimesFit(block.imageCount, sizeof(NODE_COMPUTE_BLOCK), payload.size())) return std::nullopt;
  if (block.nodeCount < 1 || block.nodeCount > kMaxClusterNodes) return std::nullopt;
  // With nodeCount at most 100, this also keeps jobIndex inside the shares array; 3 nodes allow 0
  // to 2.
  if (block.jobIndex < 0 || block.jobIndex >= block.nodeCount) return std::nullopt;
  if (!IsNodeTrackerConfigUsable(block.config)) return std::nullopt;
  request.times = ReadNodeTimes(payload, sizeof(NODE_COMPUTE_BLOCK), block.imageCount);
  return request;
}

// The unit is chosen before rounding: 1536 gives 1.5 KB, while 1048575 still gives 1024.0 KB.
std::string FormatNodeDiskUsage(double bytes) {
  char text[64];
  if (bytes < 1024) {
    std::snprintf(text, sizeof text, "%.0f B", bytes);
  } else if (bytes < 1048576) {
    std::snprintf(text, sizeof text, "%.1f KB", bytes / 1024);
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1048576);
  }
  return text;
}

std::vector<uint8_t> EncodeNodeMessage(int32_t action, std::span<const uint8_t> payload) {
  const NODE_PACKET_HEADER header{kNodeProtocolVersion, action, static_cast<int64_t>(payload.size())};
  std::vector<uint8_t> bytes(sizeof header + payload.size());
  std::memcpy(bytes.data(), &header, sizeof header);
  // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
  if (!payload.empty()) std::memcpy(bytes.data() + sizeof header, payload.data(), payload.size());
  return bytes;
}
