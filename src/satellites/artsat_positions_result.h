// Reading a satellite answer (positions, points, matches or element-set texts) from the result
// file into the result list of a satellite query.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "satellites/artsat_pos.h"

// Checks the header (kind 100 to 999) and reads every block for the sub-kind (100 to 108): a block
// with a wrong version word, a satellite count outside 1 to 9,999,999, a negative P or fewer bytes
// than its satellites need contributes nothing. Each satellite's 64 identity bytes are its object
// number (32) and name (32) texts, its head integer the group code. By sub-kind: 100, P points of
// a Julian date and six values (right ascension, declination, range, altitude, azimuth, shadow
// flag) into times and ephPoints; 102, P ARTSAT_VIEW_POINTs; 101, 104, 108, a match record into
// tleInfo; 105 to 107, the three element-set texts and the store id into tleInfo. The block lists
// are merged in turn into *results. False, with the list unchanged, for another sub-kind, a
// refused header, a file that ends inside a block or a block longer than the largest declared.
bool LoadArtSatPositions(const std::string& path, int32_t subKind, ArtSatPosList* results);
bool LoadArtSatPositions(int32_t subKind, ArtSatPosList* results);
