// The ALCDEF metadata of a new photometry set, filled from its first observation, the site and the
// report persons.
#pragma once

#include "core/observatory_info.h"
#include "lightcurve/alcdef_metadata.h"
#include "reports/obs_persons_involved.h"
#include "reports/observation_entry.h"

// Clears the block and fills it: object identity, bands and exposure from the observation, site,
// facility and telescope from the observatory (south latitudes and west longitudes negative),
// contact and observers from the persons, and the fixed keys of an internally standardised,
// mid-exposure, pipe-delimited block.
void FillSetMetadata(ALCDEF_METADATA& m, const OBSERVATION_ENTRY& o, const OBSERVATORY_INFO& q,
                     const OBS_PERSONS_INVOLVED& p);
