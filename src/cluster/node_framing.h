// The framing of worker-node messages on a non-blocking socket: a receiver that assembles one
// message at a time (header, then exactly its payload, at most 4096 bytes per receive; a large
// payload may be handed out in pieces after its head) and a queue of outgoing messages sent in
// order, at most 4096 bytes per send. Once a connection is proven both take sealed messages
// (node_session_cipher.h): the receiver opens each segment before any of its bytes are handed out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "cluster/node_protocol.h"
#include "cluster/node_session_cipher.h"

constexpr size_t kNodeTransferChunk = 4096;

class NodeMessageReceiver {
 public:
  // limit: the largest payload accepted for a message code (the node's request limits by default).
  // streamHead: for a code whose payload is streamed, the bytes of its head that are gathered
  // before the rest is handed out piece by piece; 0 (or no function) gathers the whole payload.
  explicit NodeMessageReceiver(int64_t (*limit)(int32_t) = NodeRequestPayloadLimit,
                               size_t (*streamHead)(int32_t) = nullptr)
      : limit_(limit), streamHead_(streamHead) {}

  enum class Step {
    kMore,        // the message is not complete yet
    kMessage,     // Header() and Payload() hold a whole message; call Reset() after handling it
    kBadVersion,  // the header's version is not 177074: end the connection
    kBadLength,   // negative length or more than the action's limit: end the connection
    kStreamHead,  // Header() and Payload() hold the head of a streamed payload; StreamLeft() bytes follow
    kStreamChunk, // Chunk() holds the next bytes of a streamed payload
    kBadSeal,     // a sealed segment did not authenticate, or no sealed message has the length: end the connection
  };
  // A streamed message is whole once StreamLeft() is 0 after kStreamHead or kStreamChunk; call
  // Reset() then.

  // From the next message on, every message is sealed and opened with cipher; Header() then gives
  // the payload's own length, and a streamed payload's head and chunks are its opened segments.
  void OpenWith(NodeSessionCipher cipher);

  // Where the next receive writes: at most 4096 bytes and at most what the current part lacks.
  // The payload grows only as its bytes arrive, so an announced length allocates nothing.
  std::span<uint8_t> Window();
  // count bytes were received into the last Window().
  Step Received(size_t count);
  const NODE_PACKET_HEADER& Header() const { return header_; }
  std::span<const uint8_t> Chunk() const { return {chunk_.data(), chunkSize_}; }
  uint64_t StreamLeft() const { return streamLeft_; }
  // Bytes of a header received so far while it is still incomplete; 0 otherwise.
  size_t PartialHeaderBytes() const { return inPayload_ || headerDone_ >= sizeof header_ ? 0 : headerDone_; }
  std::span<const uint8_t> Payload() const { return payload_; }
  // Expects the next header.
  void Reset();

 private:
  Step HeaderDone();
  Step SealedHeaderDone();
  Step SegmentDone();
  int64_t (*limit_)(int32_t);
  size_t (*streamHead_)(int32_t);
  NODE_PACKET_HEADER header_{};
  size_t headerDone_ = 0;
  bool inPayload_ = false;
  std::vector<uint8_t> payload_;
  size_t payloadDone_ = 0;
  size_t payloadWanted_ = 0;  // the whole payload, or the head of a streamed one
  bool streamed_ = false;     // the payload is streamed after its head
  bool inStream_ = false;     // the head is done: bytes go to the chunk
  uint64_t streamLeft_ = 0;
  std::array<uint8_t, kNodeTransferChunk> chunk_{};
  size_t chunkSize_ = 0;
  // Sealed messages: the cipher, the header as sent (each segment's associated data), the
  // payload's length and how much of it was opened, and the segment being received.
  std::optional<NodeSessionCipher> opener_;
  NODE_PACKET_HEADER sealedHeader_{};
  uint64_t plainLength_ = 0;
  uint64_t plainDone_ = 0;
  size_t head_ = 0;
  std::vector<uint8_t> segment_;
  size_t segmentDone_ = 0;
};

class NodeSendQueue {
 public:
  // Messages queued from now on are sealed with cipher; streamHead gives for a code the head of a
  // payload that is sealed as a segment of its own (none when null).
  void SealWith(NodeSessionCipher cipher, size_t (*streamHead)(int32_t) = nullptr);
  // Queues a message (header and payload) with its close-after-send flag; false, with nothing
  // queued, when it could not be sealed.
  bool Queue(int32_t action, std::span<const uint8_t> payload, bool closeAfterSend);
  bool Empty() const { return packets_.empty(); }
  // The next bytes to send: at most 4096 of the first message; empty when nothing is queued.
  std::span<const uint8_t> NextChunk() const;
  // count bytes of NextChunk() were sent. True when a finished message asked for the connection
  // to be closed.
  bool Sent(size_t count);

 private:
  struct Packet {
    std::vector<uint8_t> bytes;
    size_t done = 0;
    bool closeAfterSend = false;
  };
  std::deque<Packet> packets_;
  std::optional<NodeSessionCipher> sealer_;
  size_t (*streamHead_)(int32_t) = nullptr;
};

// The bytes of a message sealed with cipher: the clear header and the sealed segments; empty when
// the cipher failed.
std::vector<uint8_t> SealNodeMessage(NodeSessionCipher& cipher, int32_t action, std::span<const uint8_t> payload,
                                     size_t head);
