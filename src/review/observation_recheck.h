// The check of a track's measured observations against its linear motion before they are
// reported: a point off the line of the others is measured again on star-cleaned pixels (a star
// near the object spoils the plain measurement, not the cleaned one) and kept when that
// measurement fits; one that still does not fit is left out by the caller.
#pragma once

#include <vector>

#include "reports/observation_motion_check.h"

struct OBSERVATION_JOB;

struct ObservationRecheck {
  ObservationFit fit;         // of the observation the job now holds, against all the others
  ObservationFit plainFit;    // of the first measurement, against the others as first measured
  bool cleanedTried = false;  // it was picked as off the line and measured again
  bool remeasured = false;    // ... and the star-cleaned measurement, on the line, replaced it
};

// Picks the points off the line of the others (CheckObservationsAgainstMotion without the worst
// other, so that two spoiled points do not hide each other), the furthest first, and measures
// each again on star-cleaned pixels; the new measurement replaces the old one in the job when it
// lies on that line. Then every point is judged against the line of all the others as they now
// are (CheckObservationsAgainstMotion with its defaults): a point that does not fit is for the
// caller to leave out. One result per observation.
std::vector<ObservationRecheck> RecheckObservationsAgainstMotion(OBSERVATION_JOB& job);
