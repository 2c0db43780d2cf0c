// Verification of tracks against the single images: measures a track on stamps of the whole set,
// its halves and thirds, stores the measured motion in the track and grades it "None" to "High".
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "compute/img_frame_entry.h"
#include "tracking/img_track.h"
#include "tracking/track_stamp_set.h"
#include "tracking/track_verify_result.h"

class CImgData;

// The mid-times of the halves and thirds of the reference's frame table (each the mean of the
// mid-exposure times of the part's first and last frame) and the rule set.
CONFIDENCE_JOB MakeConfidenceJob(const CImgData& reference, int32_t model);

// Measures and grades one track with a set of eleven stamps and one entry per image. The first
// grading with measurable thirds writes the track's measured motion, position and flag; the
// caller copies result.confidence into the track.
void GradeTrack(const TrackStampSource& source, IMG_TRACK& track, TRACK_VERIFY_RESULT& result,
                TRACK_STAMP_SET& set, const CONFIDENCE_JOB& job);

// Grading threads: the setting when above 0, otherwise half the processor cores (at most 16, at
// least 1).
int GetVerifyThreadCount(int32_t setting, int processorCount);
// The same for this process: the processor count taken as twice its physical cores, so a worker
// per core where each core runs two threads and where each processor is a core of its own.
int GetVerifyThreadCount(int32_t setting);

// What the workers of one grading run share. Each worker takes the next track of the list that no
// worker has taken yet, until none is left, so that workers that get tracks quicker to grade take
// more of them. Track 0 is taken first, and its worker also computes the reference's stacks;
// every other track waits until it is done. Before each grading the worker
// raises the highest track started (positions + 1) and reports it with the list size to
// `progress`, both under `lock`.
struct GradingRun {
  CImgData* reference = nullptr;
  TrackList* tracks = nullptr;
  CONFIDENCE_JOB job{};
  int workers = 1;
  const std::atomic<bool>* cancel = nullptr;           // null: never cancelled
  std::function<void(int started, int total)> progress;  // any worker thread, under `lock`

  std::mutex lock;
  int highestStarted = 0;  // guarded by lock
  std::atomic<int> next{0};  // the list position the next worker takes
  std::atomic<bool> firstDone{false};
  std::atomic<int> graded{0};
  TrackStampSource source;  // written by track 0's worker before track 0, read by the others after firstDone
};

// The body of a worker of the run; returns when no track is left to take or the run is cancelled
// (also while it waits for track 0). Each confidence is stored in its track; a track that stands
// still on the detector (CheckTrackFixedOnDetector) is graded "None" with kGradeNoteFixedOnDetector.
void RunGradingWorker(GradingRun& run);

// Grades every track of the list on threadCount workers (see GradingRun) and waits for them.
// Stops early when `cancel` is set; returns the number of tracks graded. `progress`, when given,
// is called from the worker threads.
int GradeTracksOnWorkers(CImgData& reference, TrackList& tracks, const CONFIDENCE_JOB& job, int threadCount,
                         const std::atomic<bool>& cancel,
                         const std::function<void(int started, int total)>& progress = {});
