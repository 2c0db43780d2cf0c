// The observations of one track of a processed dataset as the track viewer uses them: the entries
// of the track folder's "observations.obs" whose trkSub begins with "C", relabelled for the track.
#pragma once

#include <string>

#include "reports/observation_entry.h"
#include "review/dataset_track.h"

// "<folder>/tracks/t%05i" with the track number minus one (track 1 lies in "t00000").
std::string DatasetTrackFolder(const std::string& datasetFolder, int trackNo);

// Appends to list the track's entries whose trkSub begins with "C", each with permID and provID
// the track's number and name (normalised; both empty when the record gives "---" for both),
// trkSub "C%05i" of the track number, and marked selected. The other entries are dropped. False
// when the file cannot be read (the list then gains nothing).
bool ReadTrackCObservations(const std::string& datasetFolder, const DATASET_TRACK& track, ObservationList& list);
