// Making the data points of photometry sets: from a measured observation, and deep copies.
#pragma once

#include "core/observatory_info.h"
#include "lightcurve/photometry_entry.h"

// A point from an observation (null for an imported point without one): the point keeps its own
// copy of the observation with its reference stars; with an observatory, the mid-exposure instant
// of the first and last frame by the observatory's time reference gives jd, unixTime and dateText.
PhotometryEntryPtr MakePhotometryEntry(const OBSERVATORY_INFO* observatory, const char* band,
                                       const OBSERVATION_ENTRY* observation);
// Every field and text of the point, with a deep copy of its observation.
PhotometryEntryPtr CopyPhotometryEntry(const PHOTOMETRY_ENTRY& entry);
