// libFuzzer target over a node's receive path: the bytes of one connection cut into receives of a
// size taken from the first byte and taken by the node's receiver (its request limits, the upload
// streamed after its header), every whole message checked against its action's forms and its
// payload decoded as the node would.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cluster/node_framing.h"
#include "cluster/node_protocol.h"

namespace {

void DecodeFuzzedNodeMessage(const NODE_PACKET_HEADER& header, std::span<const uint8_t> payload) {
  if (static_cast<int64_t>(payload.size()) != header.length) __builtin_trap();
  if (!NodeAcceptsRequestForm(header.action, !payload.empty())) return;
  switch (header.action) {
    case ACTION_VIEW: if (!payload.empty()) DecodeNodeViewFolder(payload); break;
    case ACTION_FILE_DELETE: DecodeNodeDeleteRequest(payload); break;
    case ACTION_STATUS: if (!payload.empty()) DecodeNodeStatusRequest(payload); break;
    case ACTION_COMPUTE: {
      const auto compute = DecodeNodeComputeRequest(payload);
      if (compute && compute->times.size() != static_cast<size_t>(compute->block.imageCount)) __builtin_trap();
      break;
    }
    default: break;  // a whole upload is shorter than its header: the node closes the connection
  }
}

// One receive of the node: false once the connection ends.
bool ReceiveAsTheNode(NodeMessageReceiver& receiver, std::span<const uint8_t> bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    const std::span<uint8_t> window = receiver.Window();
    if (window.empty() || window.size() > kNodeTransferChunk) __builtin_trap();
    const size_t count = std::min(window.size(), bytes.size() - at);
    std::memcpy(window.data(), bytes.data() + at, count);
    at += count;
    switch (receiver.Received(count)) {
      case NodeMessageReceiver::Step::kMore: break;
      case NodeMessageReceiver::Step::kMessage:
        DecodeFuzzedNodeMessage(receiver.Header(), receiver.Payload());
        receiver.Reset();
        break;
      case NodeMessageReceiver::Step::kStreamHead:
        if (receiver.Payload().size() != NodeRequestStreamHead(receiver.Header().action)) __builtin_trap();
        if (!DecodeNodeUploadHeader(receiver.Payload(), receiver.Header().length)) return false;
        if (receiver.StreamLeft() == 0) receiver.Reset();
        break;
      case NodeMessageReceiver::Step::kStreamChunk:
        if (receiver.Chunk().size() != count) __builtin_trap();
        if (receiver.StreamLeft() == 0) receiver.Reset();
        break;
      default: return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 64;
  NodeMessageReceiver receiver(NodeRequestPayloadLimit, NodeRequestStreamHead);
  for (size_t at = 1; at < size; at += piece) {
    const size_t n = std::min(piece, size - at);
    if (!ReceiveAsTheNode(receiver, {data + at, n})) break;
  }
  return 0;
}
