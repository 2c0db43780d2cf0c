// One exchange of the worker-node client with one node: read the cluster key, resolve, connect,
// send this side's nonce, prove the cluster key mutually with the node (the node's proof is checked before anything of the
// request leaves), send the request and receive the reply (for an upload series, one file after
// the other on the same connection), then close. Replies are checked before they reach the sink; a
// node that moves no byte for the inactivity time-out ends the exchange.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cluster/node_protocol.h"
#include "cluster/node_reply.h"
#include "cluster/node_upload_series.h"

struct NodeExchangeTarget {
  std::string name;
  std::string hostname;
  int32_t port = 0;
};

// Receives the replies of an exchange on the exchange's thread.
class NodeReplySink {
 public:
  virtual ~NodeReplySink() = default;
  virtual void OnPing(const NodeExchangeTarget&, const NODE_PING_INFO&) {}
  virtual void OnListing(const NodeExchangeTarget&, const NodeListingReply&) {}
  virtual void OnDeleteResult(const NodeExchangeTarget&, bool) {}
  virtual void OnLog(const NodeExchangeTarget&, const std::string&) {}
  virtual void OnDatasetFound(const NodeExchangeTarget&, const NODE_FIND_REPLY&) {}
  virtual void OnNodeState(const NodeExchangeTarget&, const NODE_STATE_REPLY&) {}
  virtual void OnDetections(const NodeExchangeTarget&, const std::vector<TRACK_DETECTION>&) {}
  virtual void OnUploadProgress(const NodeExchangeTarget&, int) {}
  // complete: every file was stored; false when a file could not be read.
  virtual void OnUploadDone(const NodeExchangeTarget&, bool) {}
};

// How an exchange ended.
enum class NodeExchangeEnd {
  kReplied,      // the expected reply arrived
  kSent,         // a request without reply (close after send) went out
  kDisconnected, // the node closed the connection
  kTimedOut,     // no byte moved for the inactivity time-out
  kBadReply,     // wrong protocol version, a length above the limit or a reply that failed its checks
  kFailed,       // resolve, socket, connect or a send/receive error
  kCancelled,    // the caller gave up on the exchange (its client is going away)
};

struct NodeExchangeOptions {
  double inactivitySeconds = 60.0;
  // Seconds on a monotonic clock; the steady clock when empty.
  std::function<double()> clock;
  int selectMillis = 1000;
  // Asked after every wait of the socket loop (at most selectMillis apart): true ends the exchange.
  std::function<bool()> cancelled;
};

// Runs the exchange on the calling thread. upload, when given, drives the series (its first
// payload is already in payload).
NodeExchangeEnd RunNodeExchange(const NodeExchangeTarget& target, int32_t action, std::vector<uint8_t> payload,
                                bool closeAfterSend, NodeUploadSeries* upload, NodeReplySink& sink,
                                const NodeExchangeOptions& options);
