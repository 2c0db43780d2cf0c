// TrackerRun: the controller's orchestration of one synthetic search around the engine: the job
// shape, starting the job slots, and the completion stages carried by MSG_STACKING_COMPLETE
// (1: every slot done -> merge, 2: merged -> track creation, 3/5/0: the run's last step). Also the
// median exposure and offset of an image list and the decision of what the track results show.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "tracking/tracker_config.h"
#include "tracking/tracker_job_table.h"

class CImgData;
class EvalThresholds;
class TrackerSearchHost;

struct TrackerJobShape {
  int32_t slots = 1;
  int32_t value = 1;  // processor threads of a processor-only run, else 1
};

// With multithreading on, a processor-only context runs one slot of threadCount threads and a
// graphics context threadCount slots of one; otherwise one slot of one. Counts below 1 count as 1.
TrackerJobShape ComputeTrackerJobShape(const TRACKER_CONFIG& config, bool cpuOnly);

// What OnStackingComplete started or asks the controller to do next.
enum class TrackerStageStep {
  kIgnored,         // not every slot is done, or a late job message
  kMerging,         // the merge runs; it posts (0, 2)
  kCreatingTracks,  // track creation runs; it posts (0, 3)
  kFinish,          // the run's last step (load the track file, next sweep step, or save)
};

class TrackerRun {
 public:
  // The host (posting, progress, reference image) must outlive the run.
  explicit TrackerRun(TrackerSearchHost& host) : m_host(host) {}
  ~TrackerRun() { Wait(); }
  TrackerRun(const TrackerRun&) = delete;
  TrackerRun& operator=(const TrackerRun&) = delete;

  // Marks the search underway, notes the start time and starts one job per slot of the shape.
  void Begin(const TrackerJobShape& shape);
  // On the main thread, for each MSG_STACKING_COMPLETE. merge: the run type searches (3 or 15);
  // createTracks: the run type makes tracks after the merge (not load tracks). Acts only when
  // every slot is done; stage 1 work starts once even when several jobs report together.
  TrackerStageStep OnStackingComplete(bool fromJob, int stage, bool merge, bool createTracks,
                                      const EvalThresholds* eval);

  // On the main thread, for each MSG_STACKING_COMPLETE of a cancelled run: true once, for the
  // first message that finds every slot stopped (or a stage task's message); the run is then
  // over and no further stage starts.
  bool StopAfterCancel(bool fromJob);
  // Whether a search job has not yet marked its slot done.
  bool AreJobsRunning() const { return !m_table.AllDone(); }
  bool IsTrackingUnderway() const { return m_bTrackingUnderway; }
  bool IsMergingDetections() const { return m_bMergingDetections; }
  bool IsCreatingTracks() const { return m_bCreatingTracks; }
  // Seconds from Begin to the end of the search (the stage-2 step); 0 before.
  double GetElapsedSeconds() const { return m_dElapsedSeconds; }
  // The track count after the last track creation.
  int GetTrackCount() const { return m_nTrackCount; }
  TrackerJobTable& GetJobTable() { return m_table; }
  // Waits for the jobs and stage tasks still running.
  void Wait();

 private:
  TrackerSearchHost& m_host;
  TrackerJobTable m_table;
  std::atomic<bool> m_bTrackingUnderway{false};
  std::atomic<bool> m_bMergingDetections{false};
  std::atomic<bool> m_bCreatingTracks{false};
  std::atomic<int> m_nTrackCount{0};
  double m_dRunStartTime = 0;
  double m_dElapsedSeconds = 0;
  platform::DispatchGroup m_stageTasks;  // the merge and track creation
};

// The medians of an image list: exposures (seconds) and offsets (seconds since the first entry's
// observation time). Each is the element at index n / 2 of the sorted list (the upper median for
// an even count); both 0 for an empty list.
struct ImageTiming {
  double obsTime = 0;   // seconds
  double exposure = 0;  // seconds
};
void MedianExposureAndOffset(const std::vector<ImageTiming>& entries, double* exposure, double* offset);

// What the results of a synthetic search show (MSG_VIEW_TRACKS).
enum class TrackResultsFollowUp {
  kNone,
  kWakePluginRuntimes,     // a plug-in run waits for the result
  kWriteReviewAndExit,     // command-line review modes: write their results, exit with status 0
  kNoTracksNotice,         // "No tracks identified"
  kAutoRunNoTracks,        // MSG_STEP_DONE (9, 1) to the auto-run
  kLoadNavigator,          // fill the track navigator
  kAutoRunTracksFound,     // MSG_STEP_DONE (2, 0) to the auto-run
};
struct TrackResultsState {
  bool fastTracksLoaded = false;  // the fast-tracker list holds tracks (from a track file)
  bool imageLoaded = false;
  size_t trackCount = 0;
  bool trackFileOnly = false;     // the reference stands in for a track file without its images
  bool pluginUnattended = false;
  bool autoRun = false;
  bool reviewModeActive = false;
};
struct TrackResultsPlan {
  bool openFastResults = false;
  bool openNavigator = false;             // close the result windows, reopen the navigator
  bool openCombineAndAstrometry = false;
  TrackResultsFollowUp followUp = TrackResultsFollowUp::kNone;
};
TrackResultsPlan PlanTrackResults(const TrackResultsState& state);
