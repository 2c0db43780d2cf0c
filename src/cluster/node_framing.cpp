// Worker-node message framing.
#include "cluster/node_framing.h"

#include <algorithm>
#include <cstring>

// An opened segment is handed out whole as a chunk, and an upload's head is one segment.
static_assert(kNodeSegmentBytes <= kNodeTransferChunk);
// SegmentDone reports kStreamHead after the first segment alone, so a head of 2056 bytes spread
// over two segments would reach its decoder short.
static_assert(sizeof(NODE_UPLOAD_HEADER) <= kNodeSegmentBytes);

// Call it between messages: Window and Received look at opener_ at once, and a payload begun in
// clear has prepared no segment_ to fill.
void NodeMessageReceiver::OpenWith(NodeSessionCipher cipher) { opener_.emplace(std::move(cipher)); }

std::span<uint8_t> NodeMessageReceiver::Window() {
  if (!inPayload_) {
    auto* bytes = reinterpret_cast<uint8_t*>(&header_);
    return {bytes + headerDone_, std::min(sizeof header_ - headerDone_, kNodeTransferChunk)};
  }
  // Tested before inStream_, which is also set while a sealed payload streams: sealed bytes must
  // gather in segment_ and reach chunk_ only once opened.
  if (opener_) return {segment_.data() + segmentDone_, std::min(segment_.size() - segmentDone_, kNodeTransferChunk)};
  if (inStream_) return {chunk_.data(), static_cast<size_t>(std::min<uint64_t>(streamLeft_, chunk_.size()))};
  const size_t left = payloadWanted_ - payloadDone_;
  const size_t want = std::min(left, kNodeTransferChunk);
  // Grows by what the next receive can fill. With 10000 bytes announced and 1000 received, want is
  // 4096 and the vector becomes 5096 long; it ends at exactly payloadWanted_, so Payload() has no
  // surplus once the step reports it.
  if (payload_.size() < payloadDone_ + want) payload_.resize(payloadDone_ + want);
  return {payload_.data() + payloadDone_, want};
}

// count must not exceed the last Window(), since streamLeft_ is unsigned and would wrap. Handle
// the returned step before the next receive, which may overwrite the chunk.
NodeMessageReceiver::Step NodeMessageReceiver::Received(size_t count) {
  if (inPayload_ && opener_) {
    segmentDone_ += count;
    return segmentDone_ < segment_.size() ? Step::kMore : SegmentDone();
  }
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
    // An upload of length 12056 has a head of 2056, leaving 10000. A length equal to the head
    // leaves 0, and no chunk follows.
    streamLeft_ = static_cast<uint64_t>(header_.length) - payloadWanted_;
    return Step::kStreamHead;
  }
  headerDone_ += count;
  if (headerDone_ < sizeof header_) return Step::kMore;
  if (header_.version != kNodeProtocolVersion) return Step::kBadVersion;
  return opener_ ? SealedHeaderDone() : HeaderDone();
}

// Sets up the payload of a clear message. A zero length completes it here with inPayload_ still
// false, so Window stays empty until Reset.
NodeMessageReceiver::Step NodeMessageReceiver::HeaderDone() {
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

// Works out the opened length and prepares the first segment. Even an empty payload goes on to
// SegmentDone, because its lone tag still has to be checked.
NodeMessageReceiver::Step NodeMessageReceiver::SealedHeaderDone() {
  // Kept before header_.length is rewritten below: the segments were sealed against the header as
  // sent, and a changed length would make Open fail.
  sealedHeader_ = header_;
  head_ = streamHead_ ? streamHead_(header_.action) : 0;
  const std::optional<uint64_t> plain =
      header_.length < 0 ? std::nullopt : NodePlainLength(static_cast<uint64_t>(header_.length), head_);
  // No sealed message has a length that does not cut into segments.
  if (!plain) return Step::kBadSeal;
  // The limit applies to the opened length, so tags do not count against it.
  if (*plain > static_cast<uint64_t>(limit_(header_.action))) return Step::kBadLength;
  // From here on the header tells the payload's own length, as for a clear message.
  header_.length = static_cast<int64_t>(*plain);
  plainLength_ = *plain;
  plainDone_ = 0;
  streamed_ = head_ > 0 && plainLength_ >= head_;
  payload_.clear();
  inPayload_ = true;
  segment_.resize(NodeSegmentSize(plainLength_, head_, 0) + kNodeTagBytes);
  segmentDone_ = 0;
  return Step::kMore;
}

// Opens one gathered segment. Pieces of a whole payload are appended to payload_, as is a streamed
// head; later streamed segments each replace chunk_.
NodeMessageReceiver::Step NodeMessageReceiver::SegmentDone() {
  const size_t size = segment_.size() - kNodeTagBytes;
  const auto* header = reinterpret_cast<const uint8_t*>(&sealedHeader_);
  const bool first = plainDone_ == 0;
  uint8_t* out = nullptr;
  if (streamed_ && !first) {
    out = chunk_.data();
  } else {
    payload_.resize(plainDone_ + size);
    out = payload_.data() + plainDone_;
  }
  // An empty payload_ may have a null data(), so a segment holding only its tag gets a real
  // address to open into.
  uint8_t empty[1];
  if (!opener_->Open({header, sizeof sealedHeader_}, segment_, size > 0 ? out : empty)) return Step::kBadSeal;
  plainDone_ += size;
  segmentDone_ = 0;
  segment_.resize(NodeSegmentSize(plainLength_, head_, plainDone_) + kNodeTagBytes);
  if (!streamed_) return plainDone_ < plainLength_ ? Step::kMore : Step::kMessage;
  inStream_ = true;
  // Counts opened bytes, without the tags still to be received.
  streamLeft_ = plainLength_ - plainDone_;
  if (first) return Step::kStreamHead;
  chunkSize_ = size;
  return Step::kStreamChunk;
}

// Keeps opener_, so the next message is expected sealed too. The buffers ask to give back their
// memory, lest one large payload stay allocated for the whole connection.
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
  sealedHeader_ = {};
  plainLength_ = 0;
  plainDone_ = 0;
  head_ = 0;
  segment_.clear();
  segment_.shrink_to_fit();
  segmentDone_ = 0;
}

std::vector<uint8_t> SealNodeMessage(NodeSessionCipher& cipher, int32_t action, std::span<const uint8_t> payload,
                                     size_t head) {
  const uint64_t sealed = NodeSealedLength(payload.size(), head);
  // The sealed length must be final before the first Seal, as the header is the associated data of
  // every segment.
  const NODE_PACKET_HEADER header{kNodeProtocolVersion, action, static_cast<int64_t>(sealed)};
  std::vector<uint8_t> bytes(sizeof header + sealed);
  std::memcpy(bytes.data(), &header, sizeof header);
  const std::span<const uint8_t> associated(bytes.data(), sizeof header);
  size_t at = sizeof header;
  uint64_t offset = 0;
  // Runs once even for an empty payload, giving the tag the receiver waits for.
  do {
    const size_t size = NodeSegmentSize(payload.size(), head, offset);
    if (!cipher.Seal(associated, payload.subspan(offset, size), bytes.data() + at)) return {};
    offset += size;
    at += size + kNodeTagBytes;
  } while (offset < payload.size());
  return bytes;
}

// Sealing happens in Queue, so packets already waiting still go out in clear. The head sizes must
// match those of the receiving side, which cuts the segments by them.
void NodeSendQueue::SealWith(NodeSessionCipher cipher, size_t (*streamHead)(int32_t)) {
  sealer_.emplace(std::move(cipher));
  streamHead_ = streamHead;
}

bool NodeSendQueue::Queue(int32_t action, std::span<const uint8_t> payload, bool closeAfterSend) {
  if (!sealer_) {
    packets_.push_back(Packet{EncodeNodeMessage(action, payload), 0, closeAfterSend});
    return true;
  }
  std::vector<uint8_t> bytes = SealNodeMessage(*sealer_, action, payload, streamHead_ ? streamHead_(action) : 0);
  if (bytes.empty()) return false;
  packets_.push_back(Packet{std::move(bytes), 0, closeAfterSend});
  return true;
}

// The span points into the front packet and holds until Sent removes it; queueing more messages
// does not move that packet.
std::span<const uint8_t> NodeSendQueue::NextChunk() const {
  if (packets_.empty()) return {};
  const Packet& packet = packets_.front();
  return {packet.bytes.data() + packet.done, std::min(packet.bytes.size() - packet.done, kNodeTransferChunk)};
}

// A short send only advances done: a 5000-byte packet may go as 4096 and then 904. The close flag
// is read before pop_front destroys the packet.
bool NodeSendQueue::Sent(size_t count) {
  if (packets_.empty()) return false;
  Packet& packet = packets_.front();
  packet.done += count;
  if (packet.done < packet.bytes.size()) return false;
  const bool close = packet.closeAfterSend;
  packets_.pop_front();
  return close;
}
