// Worker-node message framing.
#include "cluster/node_framing.h"

#include <algorithm>

std::span<uint8_t> NodeMessageReceiver::Window() {
  if (!inPayload_) {
    auto* bytes = reinterpret_cast<uint8_t*>(&header_);
    return {bytes + headerDone_, std::min(sizeof header_ - headerDone_, kNodeTransferChunk)};
  }
  if (inStream_) return {chunk_.data(), static_cast<size_t>(std::min<uint64_t>(streamLeft_, chunk_.size()))};
  const size_t left = payloadWanted_ - payloadDone_;
  const size_t want = std::min(left, kNodeTransferChunk);
  if (payload_.size() < payloadDone_ + want) payload_.resize(payloadDone_ + want);
  return {payload_.data() + payloadDone_, want};
}

NodeMessageReceiver::Step NodeMessageReceiver::Received(size_t count) {
  if (inStream_) {
    chunkSize_ = count;
    streamLeft_ -= count;
    return Step::kStreamChunk;
  }
  if (inPayload_) {
    payloadDone_ += count;
    if (payloadDone_ < payloadWanted_) return Step::kMore;
    if (!streamed_) return Step::kMessage;
    inStream_ = true;
    streamLeft_ = static_cast<uint64_t>(header_.length) - payloadWanted_;
    return Step::kStreamHead;
  }
  headerDone_ += count;
  if (headerDone_ < sizeof header_) return Step::kMore;
  if (header_.version != kNodeProtocolVersion) return Step::kBadVersion;
  if (header_.length < 0 || header_.length > limit_(header_.action)) return Step::kBadLength;
  if (header_.length == 0) return Step::kMessage;
  inPayload_ = true;
  payloadDone_ = 0;
  payload_.clear();
  const size_t head = streamHead_ ? streamHead_(header_.action) : 0;
  // A payload shorter than its head is gathered whole, for its decoder to refuse.
  streamed_ = head > 0 && static_cast<uint64_t>(header_.length) >= head;
  payloadWanted_ = streamed_ ? head : static_cast<size_t>(header_.length);
  return Step::kMore;
}

void NodeMessageReceiver::Reset() {
  header_ = {};
  headerDone_ = 0;
  inPayload_ = false;
  payload_.clear();
  payload_.shrink_to_fit();
  payloadDone_ = 0;
  payloadWanted_ = 0;
  streamed_ = false;
  inStream_ = false;
  streamLeft_ = 0;
  chunkSize_ = 0;
}

void NodeSendQueue::Queue(int32_t action, std::span<const uint8_t> payload, bool closeAfterSend) {
  packets_.push_back(Packet{EncodeNodeMessage(action, payload), 0, closeAfterSend});
}

std::span<const uint8_t> NodeSendQueue::NextChunk() const {
  if (packets_.empty()) return {};
  const Packet& packet = packets_.front();
  return {packet.bytes.data() + packet.done, std::min(packet.bytes.size() - packet.done, kNodeTransferChunk)};
}

bool NodeSendQueue::Sent(size_t count) {
  if (packets_.empty()) return false;
  Packet& packet = packets_.front();
  packet.done += count;
  if (packet.done < packet.bytes.size()) return false;
  const bool close = packet.closeAfterSend;
  packets_.pop_front();
  return close;
}
