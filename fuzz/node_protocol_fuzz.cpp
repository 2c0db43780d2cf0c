// libFuzzer target over a node's receive path: the bytes of one connection cut into receives of a
// size taken from the first byte, every whole message checked against its action's forms and its
// payload decoded as the node would.
#include <cstddef>
#include <cstdint>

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
    case ACTION_UPLOAD: {
      const auto upload = DecodeNodeUploadRequest(payload);
      if (upload && upload->bytes.data() + upload->bytes.size() != payload.data() + payload.size()) __builtin_trap();
      break;
    }
    case ACTION_COMPUTE: {
      const auto compute = DecodeNodeComputeRequest(payload);
      if (compute && compute->times.size() != static_cast<size_t>(compute->block.imageCount)) __builtin_trap();
      break;
    }
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 64;
  NodeMessageReceiver receiver;
  for (size_t at = 1; at < size; at += piece) {
    const size_t n = std::min(piece, size - at);
    if (FeedNodeReceiver(receiver, {data + at, n}, DecodeFuzzedNodeMessage) != NodeMessageReceiver::Step::kMore) break;
  }
  return 0;
}
