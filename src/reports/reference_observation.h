// The reference observation of a listed entry: another observation of the same track, used to
// derive the motion shown with the entry in the image viewer.
#pragma once

#include "reports/observation_entry.h"

// Pixel distance and time difference (seconds) under which a nearer-in-time entry is passed over
// for the next one.
constexpr double kReferenceMaxPixels = 60;
constexpr double kReferenceMaxSeconds = 43200;

// Among the other entries with the entry's non-empty trkSub, ordered by mid-time difference
// (stable): the last of the leading run that lies within 60 px and 12 h of the entry, or the
// nearest in time when even that one does not. Null without other entries of the track.
const OBSERVATION_ENTRY* FindReferenceObservation(const ObservationList& list, const OBSERVATION_ENTRY& entry);
