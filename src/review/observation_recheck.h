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
  bool cleanedTried = false;  // the track had a point off its line and this one was measured again
  bool remeasured = false;    // ... and the star-cleaned measurement replaced the first one
  // The point's aperture holds a star's light: the frames without the track's own mover show
  // light there, and the star-cleaned measurement's flux differs from the first one's by more
  // than 0.15 mag (or there is no star-cleaned measurement).
  bool starLight = false;
  // The mover covers a pixel of the point's aperture in all but this many frames of the set, too
  // few to tell a star's light from its own: the point is neither judged for a
  // star's light nor measured on star-cleaned pixels and keeps its first measurement. -1 when it
  // was judged.
  int ownLightFrames = -1;
  int setFrames = 0;  // the frames of the set
  bool magnitudeCleaned = false;  // its magnitude is the one measured on the star-cleaned stamp
  bool magnitudeBlank = false;    // no star-cleaned measurement: the magnitude is not reported
  // The star-cleaned position lies further from this one than the point's own uncertainty: the
  // star moved it, and the caller leaves it out as it leaves out points off the line.
  bool movedByStar = false;
  double movedArcsec = 0;
  double uncertaintyArcsec = 0;
};

// When a point of the job's track lies off the line of the others (CheckObservationsAgainstMotion
// without the worst other, so that two spoiled points do not hide each other), every point is
// measured again on star-cleaned pixels; the track keeps the set of points, first or star-cleaned,
// that lies straighter, and a point of it still off the line takes its other measurement when
// that one fits (the furthest first). The job's observations are replaced accordingly. Then every
// point is judged against the line of all the others as they now are (CheckObservationsAgainstMotion
// with its defaults): a point that does not fit is for the caller to leave out. Last, every point
// still kept whose aperture holds a star's light (starLight) takes the magnitude measured on
// star-cleaned pixels (its magnitude is left unreported when that measurement fails), and one whose first
// position lies further from its star-cleaned position than its own uncertainty is marked
// movedByStar, for the caller to leave out. Star light is looked for, and pixels cleaned, only in
// the frames in which the track's own mover does not cover them; a point whose aperture the mover
// covers in all but a few frames is not judged and keeps its first measurement (ownLightFrames).
// One result per observation.
std::vector<ObservationRecheck> RecheckObservationsAgainstMotion(OBSERVATION_JOB& job);
