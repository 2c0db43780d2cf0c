// The check of a track's observations against the track's linear motion, before they are
// reported: a point that lies off the line the other points give is a measurement spoiled by a
// star or a defect, not a place of the object.
#pragma once

#include <vector>

#include "reports/observation_entry.h"

struct ObservationFit {
  bool fits = true;             // within the limit, or too few other points to judge
  double residualArcsec = 0;    // distance from the line of the other points at its mid-time
  double limitArcsec = 0;       // max(minimum, factor x the other points' scatter about their line)
};

// Mid-time of an entry: the mean of its first and last frame's mid-exposure (seconds).
double ObservationMidTime(const OBSERVATION_ENTRY& entry);

// Each point against the straight line in RA and Dec over time fitted to the other points (at
// least three others are needed, else it fits): it fits when its distance from that line is at
// most max(minimumArcsec, factor x the RMS distance of the others from their own line).
// withoutWorstOther finds spoiled points that hide each other (a second one among the others
// pulls their line and swells their scatter until the first fits too): of four others or more,
// the one furthest off the line of the rest, relative to that rest's own limit, is left out of
// the line and the scatter when it does not fit that line. It also finds more good points of a
// scattered track off their line, so it only picks points to measure again.
std::vector<ObservationFit> CheckObservationsAgainstMotion(const std::vector<const OBSERVATION_ENTRY*>& entries,
                                                           double minimumArcsec = 1.0, double factor = 3.0,
                                                           bool withoutWorstOther = false);

// The RMS distance of the points from the straight line fitted to all of them (arcseconds, two
// coordinates of each point and two parameters of each coordinate's line); 0 for fewer than
// three points or when no line could be fitted.
double ObservationScatterArcsec(const std::vector<const OBSERVATION_ENTRY*>& entries);
