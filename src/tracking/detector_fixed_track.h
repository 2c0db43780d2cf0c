// Whether a graded track stands still on the detector. Frames taken while the telescope drifts
// are aligned on their stars, and what is fixed on the detector (a hot pixel, the shadow of dust
// on the optics) then moves across the aligned frames with the offsets the alignment applied: at
// the stars' drift, which the search finds as a slow motion. Such a track is no object on the sky.
// Its light is followed along two paths through the aligned frames: the track's own motion and
// the path of the detector point nearest it. A track whose path keeps within its profile's width
// of that point's path, or whose light the point's path holds as well as its own motion does, is
// fixed on the detector; its own motion is only as good as the search's grid, the point's path
// is exact.
#pragma once

#include "tracking/img_track.h"
#include "tracking/track_stamp_set.h"
#include "tracking/track_verify_result.h"

class CImgData;

struct DetectorFixedCheck {
  // Every frame records how it was aligned, and the alignment moved the detector point by at
  // least two profile widths over the set, so that standing still on the detector differs from
  // standing still on the sky.
  bool applies = false;
  bool fixedOnDetector = false;
  double driftPixels = 0;      // how far the alignment moved the detector point over the set
  double departurePixels = 0;  // the furthest the track's path lies from the point's path
  double widthPixels = 0;      // the profile width the paths are compared with
  double wanderPixels = 0;     // how far the point's path strays from a straight line
  double trackSignal = 0;      // the light along each path: normalised signal, as the grading's
  double detectorSignal = 0;   // the best of the detector points round the nearest
  double detectorX = 0, detectorY = 0;  // the detector point whose path holds the most light (array pixels)
};

// Judges a track of the reference's frames, graded on `source` (its frames, median and spread
// stacks) with `result` (its profile width). Without alignment records on every frame, or without
// the stacks, nothing applies.
DetectorFixedCheck CheckTrackFixedOnDetector(const CImgData& reference, const TrackStampSource& source,
                                             const IMG_TRACK& track, const TRACK_VERIFY_RESULT& result);
