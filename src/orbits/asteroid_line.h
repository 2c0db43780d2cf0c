// One line of an asteroid element file in the column layout of "MPCORB.DAT" (also used by the
// custom and uncertainty files and by the orbit program's output).
#pragma once

#include <cstdint>
#include <string_view>

#include "orbits/obj_known.h"

// Parses the line into *record (zero-filled first) with the source key. False, leaving the record
// unusable, when the epoch year lies outside 1950..9999 or its month outside 1..12, when the
// eccentricity lies outside 0.00001..0.99995 or the mean anomaly outside 0.00001..360.
bool ParseAsteroidLine(std::string_view line, int32_t key, OBJ_KNOWN* record);
