// Images and settings for star-catalogue tests: a linear TAN plate north up and east left, an
// image carrying it, and catalogue settings that load every magnitude without the count check.
#pragma once

#include <string>

#include "astrometry/settings_starcatalog.h"
#include "image/wcs_solution.h"

class CImgData;

namespace testsupport {

// width x height pixels at scale arcseconds per pixel, (ra, dec) at the image centre.
WCS_SOLUTION CatalogTanPlate(int width, int height, double ra, double dec, double scale);
// The image gets the plate, its size and an observation time in 2020.
void MakeCatalogImage(CImgData* image, int width, int height, double ra, double dec, double scale);
// Valid settings of kind, online or reading the tree in folder: no magnitude limits, no regions,
// no minimum count.
SETTINGS_STARCATALOG CatalogTestSettings(int kind, bool online, const std::string& folder = std::string());

}  // namespace testsupport
