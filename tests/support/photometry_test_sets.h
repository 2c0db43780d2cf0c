// Photometry sets made in code for the light-curve and object-data tests.
#pragma once

#include <cstdint>
#include <vector>

#include "lightcurve/photometry_set.h"

namespace testsupport {

// Appends a marked set numbered after its position whose points have these Julian dates (their
// UNIX times to match) and the measured magnitude 15.
PHOTOMETRY_SET* AddTestSet(PhotometrySetList& sets, const std::vector<double>& jds);

// An empty set with that number.
PHOTOMETRY_SET NumberedTestSet(int32_t number);

// An empty set with that number and these FILTER, MAGBAND, MPCCODE and MPCDESIG texts.
PHOTOMETRY_SET MetadataTestSet(int32_t number, const char* filter, const char* band, const char* code,
                               const char* desig);

// Pointers to the sets, in list order.
std::vector<PHOTOMETRY_SET*> SetPointers(const PhotometrySetList& sets);

}  // namespace testsupport
