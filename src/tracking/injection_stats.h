// How many injected test targets a tracker run found, and with which confidence: each target's
// expected position on the reference image is matched to the nearest track within 5 pixels.
#pragma once

#include <vector>

#include "tracking/img_track.h"
#include "tracking/test_target.h"
#include "tracking/test_target_settings.h"

class CImgData;

// Percentages (0..100) of the injected targets by the confidence of their nearest track.
struct INJECTION_STATS {
  double high = 0;      // confidence 4
  double medium = 0;    // 3
  double low = 0;       // 2
  double none = 0;      // 0 (not graded) or 1
  double notFound = 0;  // no track within 5 pixels (or a confidence above 4)

  // The share of targets with a track within 5 pixels, whatever its confidence.
  double Found() const { return 100.0 - notFound; }
};

// The confidence of the track nearest to (x, y) when it lies within 5 pixels (the first track
// wins a tie; filtered tracks count too); -1 when there is none.
int NearestTrackConfidence(const TrackList& tracks, double x, double y);

// Compares the grid of the settings, moved from the middle of the series to the time of image 0,
// with the tracks of image 0. All five are 0 when it cannot be measured (no images, no motion
// rates, an empty grid); false then.
bool ComputeInjectionStats(const std::vector<CImgData*>& images, const TrackList& tracks,
                           const TEST_TARGET_SETTINGS& settings, INJECTION_STATS& stats,
                           const TargetStatusFn& status);
