// ConfidenceComputation: the track navigator's confidence run. Grades every track of the reference
// image on worker threads with progress and cancel, and when the last worker is done closes the
// progress window, prunes the list for unattended runs and continues the caller's step chain.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "tracking/img_track.h"
#include "tracking/settings_tracker.h"

class CImgData;
class CWnd;
struct GradingRun;

// The smallest confidence kept and the number of tracks kept after an unattended run's grading.
struct ConfidencePruneLimits {
  int minConfidence = 2;
  int maxCount = 10;
};

// Deletes every track whose confidence is below minConfidence, then every track after the first
// maxCount, keeping list order.
void PruneGradedTracks(TrackList& tracks, const ConfidencePruneLimits& limits);

// What the run asks of the navigator and the controller; everything is called on the main thread.
class ConfidenceComputationHost {
 public:
  virtual ~ConfidenceComputationHost() = default;
  virtual CImgData* GetReferenceImage() = 0;
  // The reference image's tracks, graded in place.
  virtual TrackList& GetTrackList() = 0;
  // A track file opened without its FITS images.
  virtual bool IsTrackFileOnly() { return false; }
  // Another navigator job (matching, optimisation, observations) is active.
  virtual bool IsNavigatorBusy() { return false; }
  virtual int GetTableRowCount() = 0;
  virtual bool LoadTrackerSettings(SETTINGS_TRACKER& settings) { return LoadSettingsTracker(settings); }
  virtual int GetProcessorCount();
  virtual void ShowError(const std::string& text) = 0;
  virtual void HideVerifyTrackWindow() {}
  virtual void RememberSelectedTrack() {}
  // Opens the progress window and hands it the run's cancel flag; false closes it.
  virtual void ShowProgressWindow(bool show, const std::shared_ptr<std::atomic<bool>>& cancel) = 0;
  // Shows (started, total) in the progress window. A worker waits for it while it holds the run's
  // lock, so this never waits for the workers.
  virtual void UpdateProgress(int started, int total) = 0;
  // The auto-run runs from the command line, or this is a plug-in run.
  virtual bool IsCmdLineAutoRun() { return false; }
  virtual bool IsPluginRun() { return false; }
  // The plug-in run's limits in a plug-in run, else the auto-run's.
  virtual ConfidencePruneLimits GetPruneLimits() { return {}; }
  virtual void RefreshTrackTable() {}
  virtual void ResumeWaitingPlugins() {}
  // MSG_STEP_DONE (kind, result) to the auto-run.
  virtual void PostAutoRunStepDone(int /*kind*/, int /*result*/) {}
  // MSG_TRACK_NAV_STEP with `step` to the navigator.
  virtual void PostNavigatorStep(int /*step*/) {}
};

class ConfidenceComputation {
 public:
  // The worker-done messages go to `receiver` (the navigator), which hands their lParam to
  // OnWorkerDone; messages to a receiver that no longer lives are dropped.
  ConfidenceComputation(ConfidenceComputationHost& host, CWnd* receiver);
  // Cancels a run still active; its workers finish on their own shared state.
  ~ConfidenceComputation();
  ConfidenceComputation(const ConfidenceComputation&) = delete;
  ConfidenceComputation& operator=(const ConfidenceComputation&) = delete;

  // Starts a run with freshly read tracker settings; false (after a notice where the user needs
  // one) when it cannot start.
  bool Start();
  // MSG_CONFIDENCE_SLOT_DONE with the worker index; returns true when this completed the run.
  bool OnWorkerDone(int64_t worker);
  void Cancel();
  bool IsRunning() const { return m_bRunning; }
  int GetWorkerCount() const { return static_cast<int>(m_done.size()); }
  // Tracks graded by the current or last run.
  int GetGradedCount() const;

 private:
  struct RunState;
  void Complete();

  ConfidenceComputationHost& m_host;
  CWnd* m_pReceiver;
  std::shared_ptr<RunState> m_pRun;  // shared with the workers
  std::vector<bool> m_done;          // one per worker; main thread only
  bool m_bRunning = false;
};
