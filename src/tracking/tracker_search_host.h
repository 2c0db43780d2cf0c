// What the synthetic search asks of the controller while it runs: the run configuration and
// reference-time mode, the cluster job, abort and pause, the main progress window and the
// completion messages. The controller implements it; tests give their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tracking/tracker_config.h"

class CImgData;
class EvalThresholds;
struct TrackerResult;

class TrackerSearchHost {
 public:
  virtual ~TrackerSearchHost() = default;

  // The reference image (the first loaded image), whose frame table the slots search.
  virtual CImgData* GetReferenceImage() = 0;
  // The run's result: the slots' detections are merged into it and its tracks made from them.
  virtual TrackerResult& GetTrackerResult() = 0;
  // A copy of the run's configuration; called once by each slot.
  virtual void CopyTrackerSearchConfig(TRACKER_CONFIG& out) = 0;
  // Reference time of the motion stacks (1: the middle of the span).
  virtual int GetComputePassOption() = 0;
  // The threshold-evaluation engine, whose slot timing the search feeds; may be null.
  virtual EvalThresholds* GetEvalThresholds() = 0;

  // Cluster job: node index (-1 without a job), node count and the nodes' shares of the rate list.
  virtual int GetClusterJobIndex() = 0;
  virtual int GetClusterNodeCount() = 0;
  virtual std::vector<uint16_t> GetClusterShares() = 0;

  // Polled by every loop of the search, from the slot threads.
  virtual bool IsAbortRequested() = 0;
  virtual bool IsPaused() = 0;

  // The main progress window; may be called from any thread.
  virtual void SetProgress(int index, int count) = 0;
  virtual int GetProgressPosition() = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  virtual void SetProgressStatus(int index, int count, const std::string& text) = 0;

  // Queues MSG_STACKING_COMPLETE with its two parameters to the controller.
  virtual void PostStackingComplete(int64_t stage, int64_t value) = 0;
};
