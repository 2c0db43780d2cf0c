// The time points of the satellite viewer's queries: the tracks of a kind-102 query around a
// reference time and the 600 points of a day of a kind-103 heat map.
#pragma once

#include "satellites/artsat_pos.h"

// Kind 102 from reference time T (UTC seconds): points from T - 3600 s at steps of stepMinutes
// (times 3 for the three-day length 4320) up to and including the first point beyond the end
// (T + 1 day, or 3 days for 4320); the reference index is the point nearest T (the earlier one on
// a tie). A step of 0 minutes or less counts as 1 minute, so that the points always reach the end.
void FillTLETimePoints(ARTSAT_QUERY* query, double reference, int orbitLength, int stepMinutes);
// Kind 103: 600 points from T to T + 86,400 s inclusive.
void FillHeatmapTimePoints(ARTSAT_QUERY* query, double reference);
