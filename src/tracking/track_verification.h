// Verification of tracks against the single images: measures a track on stamps of the whole set,
// its halves and thirds, stores the measured motion in the track and grades it "None" to "High".
#pragma once

#include <atomic>
#include <cstdint>

#include "image/img_frame_entry.h"
#include "tracking/img_track.h"
#include "tracking/track_stamp_set.h"
#include "tracking/track_verify_result.h"

class CImgData;

// The mid-times of the halves and thirds of the frames (each the mean of the mid-exposure times
// of the part's first and last frame) and the rule set.
CONFIDENCE_JOB MakeConfidenceJob(const IMG_FRAME_ENTRY* frames, int count, int32_t model);

// Measures and grades one track with a set of eleven stamps and one entry per image. The first
// grading with measurable thirds writes the track's measured motion, position and flag; the
// caller copies result.confidence into the track.
void GradeTrack(const TrackStampSource& source, IMG_TRACK& track, TRACK_VERIFY_RESULT& result,
                TRACK_STAMP_SET& set, const CONFIDENCE_JOB& job);
// The same on the reference image's frames and stacks (which it computes when missing).
void GradeTrack(CImgData& reference, IMG_TRACK& track, TRACK_VERIFY_RESULT& result, TRACK_STAMP_SET& set,
                const CONFIDENCE_JOB& job);

// Grading threads: the setting when above 0, otherwise half the processor cores (at most 16, at
// least 1).
int GetVerifyThreadCount(int32_t setting, int processorCount);
int GetVerifyThreadCount(int32_t setting);

// Grades every track of the list on threadCount workers (worker t takes positions i with
// i mod threadCount = t) and stores each confidence in its track. Worker 0 grades the first track
// alone, computing the reference's stacks, while the others wait. Stops early when `cancel` is
// set; returns the number of tracks graded.
int GradeTracksOnWorkers(CImgData& reference, TrackList& tracks, const CONFIDENCE_JOB& job, int threadCount,
                         const std::atomic<bool>& cancel);
