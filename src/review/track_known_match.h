// Matching the navigator's tracks with the known objects computed for the field: the tolerances
// in effect and the per-track match that fills the track's known-object fields.
#pragma once

#include <string>

#include "orbits/known_object_match.h"
#include "orbits/obj_known_job.h"
#include "tracking/img_track.h"

class CImgData;

// An unattended run's replacement tolerances; each applies when its flag is set.
struct OBJ_MATCH_OVERRIDE {
  bool useDistance = false, useSpeed = false, usePA = false;
  double distance = 0, speedTolerance = 0, paTolerance = 0;
};

// The settings' tolerances, replaced one by one by the unattended override (may be null), then
// all three by a plug-in run's options (may be null).
KNOWN_OBJECT_MATCH_LIMITS EffectiveMatchLimits(const KNOWN_OBJECT_MATCH_LIMITS& settings, const OBJ_MATCH_OVERRIDE* autoRun,
                                               const KNOWN_OBJECT_MATCH_LIMITS* plugin);

// Tells that the orbital-element settings are missing: an "Error" alert, or an auto-run log line
// when the program runs unattended.
void TellMatchSettingsMissing(bool unattended);

// The text before the first " (", e.g. "Eros (433)" gives "Eros".
std::string CutAtParenthesis(const std::string& name);

// When the known objects' places stand, as seconds after the first image's mid-time (where a
// track's X, Y stands), and the span of the set's start times (over which a track's rate changes).
struct KNOWN_MATCH_TIME {
  double secondsAfterFirst = 0;
  double span = 0;
};

// The moment a position job computed its places for: the set's mid-time under the job's rule.
KNOWN_MATCH_TIME MatchTimeOfJob(const OBJ_KNOWN_JOB& job);

// Every track loses its known object, then, at its current position moved along its motion to the
// objects' moment and converted with the reference image's plate solution (RA wrapped into
// 0..360), and with its calcSpeed and calcPA, gets the matching object of `objects`: a kept copy
// (KnownObjectCopies) with the name cut at " (", the separation in arcmin, both match values 0 and
// the object's speed, PA and magnitude. Returns the number matched.
int MatchTracksToKnownObjects(const CImgData& reference, TrackList& tracks, const ElementList& objects,
                              const KNOWN_OBJECT_MATCH_LIMITS& limits, const KNOWN_MATCH_TIME& time);
