// Propagation of the TLEs of the propagator's request file ("tle_propagator.txt") to the time
// points of a query, for the active observatory profile: the first TLE as ephemeris points for the
// dataset and the session planner, every TLE as view points for the satellite viewer. Runs on a
// query's worker thread; problems are status lines with a time stamp.
#pragma once

#include "core/observatory_info.h"
#include "satellites/artsat_pos.h"
#include "satellites/tle_text_entries.h"

// The first TLE of the request file at every time point of the query: one result with
// ARTSAT_EPH_POINT records. False (with its status line) without a profile, without a readable
// request file or TLEs in it, or when the first TLE does not parse. profile is the active
// observatory profile, null when none is defined.
bool PropagateRequestTLE(ARTSAT_QUERY& query, const OBSERVATORY_INFO* profile);
// Every TLE of the request file at every time point: one result with ARTSAT_VIEW_POINT records
// per TLE that parses; one that does not parse has its status line and is left out.
bool PropagateRequestTLEsForViewer(ARTSAT_QUERY& query, const OBSERVATORY_INFO* profile);
// One TLE for the viewer from a site (degrees, north and east positive; metres); fills the
// entry's summary values. False, with its status line, when the TLE does not parse.
bool PropagateTLEForViewer(ARTSAT_QUERY& query, TLE_TEXT_ENTRY& entry, const OBSERVATORY_INFO* profile,
                           double latitude, double longitude, double height);
