// What the worker-node server asks of the controller.
#pragma once

#include <string>
#include <vector>

#include "cluster/node_protocol.h"

class WorkerNodeHost {
 public:
  virtual ~WorkerNodeHost() = default;
  // Hands a compute job with its dataset files to the main thread and waits until it was taken.
  virtual void StartClusterJob(const NODE_COMPUTE_BLOCK& block, const std::vector<std::string>& files) = 0;
  // Posts the cluster reset (kind 0) or the abort request (kind 1).
  virtual void PostClusterReset(int kind) = 0;
  virtual int GetClusterJobIndex() = 0;
  virtual int GetClusterState() = 0;
  virtual int GetProgressPercent() = 0;
};
