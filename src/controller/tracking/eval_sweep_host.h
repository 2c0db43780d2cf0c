// AppCoreEvalSweepHost: the controller's answers to the threshold-evaluation sweep — the loaded
// images, the tracker run of each loop, alerts, progress and the sweep's windows.
#pragma once

#include "tracking/eval_sweep_host.h"

// Declares the sweep's view of one controller, fixed at construction and used by every override.
// Holding only a reference lets a forward declaration of CAppCore suffice here, which spares users
// of this header the controller's own header.
class CAppCore;

class AppCoreEvalSweepHost : public EvalSweepHost {
 public:
  explicit AppCoreEvalSweepHost(CAppCore& core) : m_core(core) {}

  std::vector<CImgData*> GetImages() override;
  bool AllowsFewImages() override;
  bool IsAbortRequested() override;
  void PostStep(int step) override;
  void ShowError(const std::string& text) override;
  void SetProgressText(const std::string& text) override;
  bool CanLoadStarCatalog() override;
  void LoadStarCatalog() override;
  double GetMedianExposure() override;
  int GetReferenceTimeMode() override;
  void SetTrackerConfig(const TRACKER_CONFIG& config, int vectorCount) override;
  TARGET_SKY_OPTIONS GetTargetSkyOptions() override;
  // The context is filled only when the result is true; on false the caller must not read it.
  bool GetObservationContext(OBSERVATION_CONTEXT& out) override;
  void BeginTracking() override;
  const TrackList& GetTracks() override;
  void EndLoopRun() override;
  void EndFailedRun() override;
  void ShowProgressWindow(bool show) override;
  void SetProgressWindow(const std::string* text, int percent) override;
  void ShowResultsWindow() override;
  void RunOnWorker(std::function<void()> task) override;

 private:
  // Not owned: the controller must outlive this host. As a reference it cannot be rebound, so
  // another controller needs another host.
  CAppCore& m_core;
};
