// AppCoreSearchHost: what the synthetic search and its stages ask of the controller, answered by
// the controller (reference image, run result, run configuration, abort and pause, main progress
// window, completion messages).
#pragma once

#include "tracking/tracker_search_host.h"

class CAppCore;

class AppCoreSearchHost : public TrackerSearchHost {
 public:
  explicit AppCoreSearchHost(CAppCore& core) : m_core(core) {}

  CImgData* GetReferenceImage() override;
  TrackerResult& GetTrackerResult() override;
  void CopyTrackerSearchConfig(TRACKER_CONFIG& out) override;
  int GetComputePassOption() override;
  EvalThresholds* GetEvalThresholds() override;
  int GetClusterJobIndex() override;
  int GetClusterNodeCount() override;
  std::vector<uint16_t> GetClusterShares() override;
  bool IsAbortRequested() override;
  bool IsPaused() override;
  void SetProgress(int index, int count) override;
  int GetProgressPosition() override;
  void SetProgressText(const std::string& text) override;
  void SetProgressStatus(int index, int count, const std::string& text) override;
  void PostStackingComplete(int64_t stage, int64_t value) override;

 private:
  CAppCore& m_core;
};
