// Alt-az field-rotation statistics and the filter built on them.
#include "review/alt_az_stats.h"

#include <cmath>
#include <cstdio>

#include "image/value_list_stats.h"

// Measures how each track moves relative to the image centre and flags the tracks that share the
// common pattern. AltAzOfTrack feeds both the statistics and the filter, so the two skip the same
// tracks near the centre. ApplyAltAzFilter goes over the list twice: once for means and spreads,
// then once to test each track against them.
ALT_AZ_TRACK AltAzOfTrack(const IMG_TRACK& track, int width, int height) {
  const double dx = track.x - width / 2;
  const double dy = track.y - height / 2;
  ALT_AZ_TRACK result;
  result.r = std::sqrt(dx * dx + dy * dy);
  if (result.r > 0) result.q = track.speed / result.r;
  const double direction = std::atan2(dy, dx) * 180.0 / M_PI;
  result.d = WrappedAngleDifference(track.pa, direction);
  return result;
}

double WrappedAngleDifference(double a, double b) {
  // The added 1440 keeps both fmod arguments positive for the angles passed here, since fmod keeps
  // the sign of its first argument. For a = 350 and b = 10 the terms are 340 and 20, giving 20.
  return std::min(std::fmod(a + 1440 - b, 360.0), std::fmod(b + 1440 - a, 360.0));
}

ALT_AZ_STATS ComputeAltAzStats(const TrackList& tracks, int width, int height) {
  ValueList q, d;
  for (const auto& track : tracks) {
    const ALT_AZ_TRACK t = AltAzOfTrack(*track, width, height);
    if (t.r < kAltAzMinRadius) continue;
    q.push_back(t.q);
    d.push_back(t.d);
  }
  ALT_AZ_STATS stats;
  stats.count = static_cast<int>(q.size());
  ListMeanStdDev(q, &stats.speedOverRMean, &stats.speedOverRStd, true);
  ListMeanStdDev(d, &stats.deltaPAMean, &stats.deltaPAStd, true);
  return stats;
}

std::string FormatAltAzStats(const ALT_AZ_STATS& stats) {
  char text[256];
  std::snprintf(text, sizeof text, "SpeedOverR_Avg=[%f]\r\nSpeedOverR_Std=[%f]\r\nDeltaPA_Avg=[%f]\r\nDeltaPA_Std=[%f]\r\n",
                stats.speedOverRMean, stats.speedOverRStd, stats.deltaPAMean, stats.deltaPAStd);
  return text;
}

void ApplyAltAzFilter(TrackList& tracks, int width, int height, bool on) {
  // The statistics don't read the filtered flag, so applying the filter again to the same tracks
  // gives the same band.
  const ALT_AZ_STATS stats = ComputeAltAzStats(tracks, width, height);
  for (auto& track : tracks) {
    const ALT_AZ_TRACK t = AltAzOfTrack(*track, width, height);
    if (t.r < kAltAzMinRadius) continue;
    const double e = WrappedAngleDifference(t.d, stats.deltaPAMean);
    const bool inside = stats.speedOverRMean - 2 * stats.speedOverRStd < t.q &&
                        t.q < stats.speedOverRMean + 2 * stats.speedOverRStd && e < 2 * stats.deltaPAStd;
    track->filtered = on && inside ? 1 : 0;
  }
}
