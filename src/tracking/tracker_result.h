// TrackerResult: what a synthetic search of the loaded set produced, the merged detections of its
// job slots and the tracks made from them (best first). Its owner clears it whenever the images it
// came from go away.
#pragma once

#include <vector>

#include "tracking/img_track.h"
#include "tracking/track_detection.h"

struct TrackerResult {
  std::vector<TRACK_DETECTION> detections;  // in the order they were merged
  TrackList tracks;
  int searchedMotions = 0;  // trial motions the slots stacked (inside the limits and minimum movement)

  void Clear() {
    detections.clear();
    tracks.clear();
    searchedMotions = 0;
  }
};
