// Statistics of track motion against the direction from the image centre, which pick out the
// false tracks that field rotation of an alt-az mount leaves: speed over radius and the angle
// between the track's PA and its direction from the centre.
#pragma once

#include <string>

#include "tracking/img_track.h"

// Tracks within this many pixels of the centre take no part.
constexpr double kAltAzMinRadius = 10.0;

struct ALT_AZ_STATS {
  double speedOverRMean = 0, speedOverRStd = 0;  // arcsec per minute per pixel
  double deltaPAMean = 0, deltaPAStd = 0;        // degrees
  int count = 0;                                 // tracks used
};

// A track's place relative to the centre (width / 2, height / 2 in whole pixels): its radius,
// speed over radius and the difference (0..180 degrees) between calcPA and the plane angle
// atan2(dy, dx) of the centre-to-track vector.
struct ALT_AZ_TRACK {
  double r = 0, q = 0, d = 0;
};
ALT_AZ_TRACK AltAzOfTrack(const IMG_TRACK& track, int width, int height);

// The smaller of the two wrapped differences fmod(a + 1440 - b, 360) and fmod(b + 1440 - a, 360).
double WrappedAngleDifference(double a, double b);

// Mean and standard deviation (n - 1 divisor) over the tracks at r >= 10.
ALT_AZ_STATS ComputeAltAzStats(const TrackList& tracks, int width, int height);

// The "Statistics" text of the view action.
std::string FormatAltAzStats(const ALT_AZ_STATS& stats);

// With the switch on, each track at r >= 10 gets filtered 1 inside the band (q within two
// standard deviations of the mean, exclusive, and its PA difference from the mean difference
// below two standard deviations) and 0 outside; with it off, 0. Tracks nearer the centre keep
// their flag.
void ApplyAltAzFilter(TrackList& tracks, int width, int height, bool on);
