// EvalSweepHost: what a threshold-evaluation sweep asks of the controller: the loaded images, the
// run's progress and alerts, the star catalogue, the tracker run of each loop with its
// configuration and tracks, the progress and results windows, and the worker queue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "photometry/create_observation.h"
#include "tracking/img_track.h"
#include "tracking/test_target.h"
#include "tracking/tracker_config.h"

class CImgData;

class EvalSweepHost {
 public:
  virtual ~EvalSweepHost() = default;

  // The loaded images in list order; image 0 is the reference.
  virtual std::vector<CImgData*> GetImages() = 0;
  // The tracker settings let a run use 10 or fewer images.
  virtual bool AllowsFewImages() = 0;
  // The user's or the time limit's stop of the running run.
  virtual bool IsAbortRequested() = 0;
  // Queues MSG_EVAL_THRESHOLDS_STEP with the step to the controller.
  virtual void PostStep(int step) = 0;
  // An "Error" alert (style 101).
  virtual void ShowError(const std::string& text) = 0;
  // The main progress window's status line; any thread.
  virtual void SetProgressText(const std::string& text) = 0;
  // The star-catalogue settings can be read; LoadStarCatalog starts the load without waiting
  // and ends in EvalThresholds::BeginSweep with its outcome.
  virtual bool CanLoadStarCatalog() = 0;
  virtual void LoadStarCatalog() = 0;
  // Median exposure of the image list, seconds; any thread.
  virtual double GetMedianExposure() = 0;
  // Reference time of the motion stacks (1: the middle of the span).
  virtual int GetReferenceTimeMode() = 0;
  // The run's configuration and motion-vector count for the next search.
  virtual void SetTrackerConfig(const TRACKER_CONFIG& config, int vectorCount) = 0;
  virtual TARGET_SKY_OPTIONS GetTargetSkyOptions() = 0;
  // What a magnitude measurement reads of the controller: the reference image, the loaded star
  // catalogue, the aperture, observatory and sky settings; false without a loaded catalogue.
  virtual bool GetObservationContext(OBSERVATION_CONTEXT& out) = 0;
  // Starts the synthetic search with the configuration set last; main thread.
  virtual void BeginTracking() = 0;
  // The tracks of the reference image after the loop's run; main thread.
  virtual const TrackList& GetTracks() = 0;
  // A loop's run is over: "Processing complete.", the bar and processing state reset and the image
  // list's Reset button enabled. The images stay loaded.
  virtual void EndLoopRun() = 0;
  // An evaluation that ended on a refusal or an abort while a loop was being prepared.
  virtual void EndFailedRun() = 0;
  // The threshold-evaluation progress window: opened or closed; its text (none: unchanged) and bar.
  virtual void ShowProgressWindow(bool show) = 0;
  virtual void SetProgressWindow(const std::string* text, int percent) = 0;
  virtual void ShowResultsWindow() = 0;
  // Runs the task on a global worker queue.
  virtual void RunOnWorker(std::function<void()> task) = 0;
};
