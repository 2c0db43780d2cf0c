// The orchestration of a synthetic search: job shape, stages and result plan.
#include "tracking/tracker_run.h"

#include <algorithm>
#include <chrono>

#include "image/img_data.h"
#include "tracking/track_reduction.h"
#include "tracking/tracker_result.h"
#include "tracking/tracker_search_host.h"

namespace {

// Drives a search from start to result through completion messages. Begin starts the slots; their
// stage 1 messages lead to the merge, whose stage 2 message leads to track creation, whose stage 3
// message finishes the run. The slow stages run as background tasks, and each clears its busy flag
// before it posts the next message. The remaining functions are plain calculations on their
// arguments.
double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double UpperMedian(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // For an even count this is the upper of the middle two: 10, 20, 30, 40 gives index 2, so 30.
  return values[values.size() / 2];
}

}  // namespace

TrackerJobShape ComputeTrackerJobShape(const TRACKER_CONFIG& config, bool cpuOnly) {
  TrackerJobShape shape;
  // Any value but 1 keeps the default shape, whatever threadCount says.
  if (config.multithreading != 1) return shape;
  const int32_t threads = std::max(config.threadCount, 1);
  if (cpuOnly) {
    shape.value = threads;
  } else {
    shape.slots = threads;
  }
  return shape;
}

void TrackerRun::Begin(const TrackerJobShape& shape) {
  // Ends the merge or track task of the previous run, which still uses the table and the result;
  // Build then waits for the slots.
  Wait();
  // Set before the slots start, as a quick slot's message would otherwise be ignored.
  m_bTrackingUnderway = true;
  m_dRunStartTime = NowSeconds();
  m_dElapsedSeconds = 0;
  m_table.Build(shape.slots, shape.value);
  m_table.Run(m_host);
}

TrackerStageStep TrackerRun::OnStackingComplete(bool fromJob, int stage, bool merge, bool createTracks,
                                                const EvalThresholds* eval) {
  if (!m_table.AllDone()) return TrackerStageStep::kIgnored;
  // A late slot message, arriving after the merge has begun or a cancel, ends here.
  if (fromJob && !m_bTrackingUnderway) return TrackerStageStep::kIgnored;
  CImgData* reference = m_host.GetReferenceImage();
  // With four slots, the last two may both post after all are done; exchange returns true to one
  // of them only.
  if (stage == 1) {
    // Only the first message that finds every slot done may start the merge.
    if (!m_bTrackingUnderway.exchange(false) || reference == nullptr) return TrackerStageStep::kIgnored;
    m_bMergingDetections = true;
    m_stageTasks.Async([this, merge] {
      MergeSlotDetections(m_host.GetTrackerResult(), m_table, merge, m_host);
      m_bMergingDetections = false;
      m_host.PostStackingComplete(0, 2);
    });
    return TrackerStageStep::kMerging;
  }
  m_bTrackingUnderway = false;
  if (stage == 2 && createTracks) {
    // Covers search and merge, but not the track creation that follows.
    m_dElapsedSeconds = NowSeconds() - m_dRunStartTime;
    m_bCreatingTracks = true;
    // The task keeps the raw reference and eval pointers, so both must stay valid until Wait
    // returns.
    m_stageTasks.Async([this, reference, eval] {
      if (reference != nullptr) {
        m_nTrackCount = CreateAndReduceTracks(*reference, m_host.GetTrackerResult(), m_host, eval);
      }
      m_bCreatingTracks = false;
      m_host.PostStackingComplete(0, 3);
    });
    return TrackerStageStep::kCreatingTracks;
  }
  return TrackerStageStep::kFinish;
}

bool TrackerRun::StopAfterCancel(bool fromJob) {
  if (!m_table.AllDone()) return false;
  const bool wasUnderway = m_bTrackingUnderway.exchange(false);
  // Of several slot messages after a cancel, only the first gets true; a message not from a slot
  // gets it whenever all slots are done.
  return wasUnderway || !fromJob;
}

void TrackerRun::Wait() { m_stageTasks.Wait(); }

void MedianExposureAndOffset(const std::vector<ImageTiming>& entries, double* exposure, double* offset) {
  std::vector<double> exposures;
  std::vector<double> offsets;
  for (const ImageTiming& entry : entries) {
    exposures.push_back(entry.exposure);
    // Relative to the first entry, not the earliest: times 100, 160, 220 give 0, 60, 120 and the
    // median 60. An empty list never reaches front() and yields 0 for both.
    offsets.push_back(entry.obsTime - entries.front().obsTime);
  }
  if (exposure != nullptr) *exposure = UpperMedian(exposures);
  if (offset != nullptr) *offset = UpperMedian(offsets);
}

TrackResultsPlan PlanTrackResults(const TrackResultsState& state) {
  TrackResultsPlan plan;
  // The order of the tests sets the priority: loaded fast tracks win even without an image, and an
  // unattended plug-in wins over an automatic run.
  if (state.fastTracksLoaded) {
    plan.openFastResults = true;
    return plan;
  }
  if (!state.imageLoaded) return plan;
  if (state.trackCount == 0) {
    if (state.pluginUnattended) {
      plan.followUp = TrackResultsFollowUp::kWakePluginRuntimes;
    } else if (state.autoRun) {
      plan.followUp = TrackResultsFollowUp::kAutoRunNoTracks;
    } else {
      plan.followUp = state.reviewModeActive ? TrackResultsFollowUp::kWriteReviewAndExit
                                             : TrackResultsFollowUp::kNoTracksNotice;
    }
    return plan;
  }
  plan.openNavigator = true;
  if (state.trackFileOnly) return plan;
  plan.openCombineAndAstrometry = true;
  if (state.pluginUnattended) {
    plan.followUp = TrackResultsFollowUp::kWakePluginRuntimes;
  } else {
    plan.followUp = state.autoRun ? TrackResultsFollowUp::kAutoRunTracksFound : TrackResultsFollowUp::kLoadNavigator;
  }
  return plan;
}
