// The framing of worker-node messages on a non-blocking socket: a receiver that assembles one
// message at a time (header, then exactly its payload, at most 4096 bytes per receive) and a
// queue of outgoing messages sent in order, at most 4096 bytes per send.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "cluster/node_protocol.h"

constexpr size_t kNodeTransferChunk = 4096;

class NodeMessageReceiver {
 public:
  // limit: the largest payload accepted for a message code (the node's request limits by default).
  explicit NodeMessageReceiver(int64_t (*limit)(int32_t) = NodeRequestPayloadLimit) : limit_(limit) {}

  enum class Step {
    kMore,        // the message is not complete yet
    kMessage,     // Header() and Payload() hold a whole message; call Reset() after handling it
    kBadVersion,  // the header's version is not 177074: end the connection
    kBadLength,   // negative length or more than the action's limit: end the connection
  };

  // Where the next receive writes: at most 4096 bytes and at most what the current part lacks.
  // The payload grows only as its bytes arrive, so an announced length allocates nothing.
  std::span<uint8_t> Window();
  // count bytes were received into the last Window().
  Step Received(size_t count);
  const NODE_PACKET_HEADER& Header() const { return header_; }
  // Bytes of a header received so far while it is still incomplete; 0 otherwise.
  size_t PartialHeaderBytes() const { return inPayload_ || headerDone_ >= sizeof header_ ? 0 : headerDone_; }
  std::span<const uint8_t> Payload() const { return payload_; }
  // Expects the next header.
  void Reset();

 private:
  int64_t (*limit_)(int32_t);
  NODE_PACKET_HEADER header_{};
  size_t headerDone_ = 0;
  bool inPayload_ = false;
  std::vector<uint8_t> payload_;
  size_t payloadDone_ = 0;
};

// Feeds bytes through a receiver in its windows, calling onMessage for every whole message;
// returns the first step that ended the connection, or kMore when all bytes were taken.
NodeMessageReceiver::Step FeedNodeReceiver(NodeMessageReceiver& receiver, std::span<const uint8_t> bytes,
                                           const std::function<void(const NODE_PACKET_HEADER&,
                                                                    std::span<const uint8_t>)>& onMessage);

class NodeSendQueue {
 public:
  // Queues a message (header and payload) with its close-after-send flag.
  void Queue(int32_t action, std::span<const uint8_t> payload, bool closeAfterSend);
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
};
