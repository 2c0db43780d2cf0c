// The order of the observation list by track, used by its table and by both report writers.
#pragma once

#include <string>

#include "reports/observation_entry.h"

// The key that makes entries one track: trkSub + provID + permID.
std::string ObservationTrackKey(const OBSERVATION_ENTRY& entry);

// Orders the list by track: entries of one key together in time order (equal times keep their
// order), tracks by the time of their first entry (equal times keep their order). Each entry's
// magDeviation becomes its distance from the median magnitude of its track.
void OrderObservationsByTrack(ObservationList& list);
