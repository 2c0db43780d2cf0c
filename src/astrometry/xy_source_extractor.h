// Sources of a 16-bit image found by libastrometry's image2xy (its simplexy detector), with their
// positions refined by the Gaussian fit of star extraction. Positions use the pixel-centre
// convention (pixel i spans [i, i + 1), centre i + 0.5); image2xy's own positions are 1-based FITS
// positions (centre of pixel i at i + 1) and are converted on the way in.
#pragma once

#include <cstdint>
#include <vector>

#include "astrometry/extracted_star.h"

// Sources kept at most, brightest first.
constexpr size_t kMaxXySources = 99000;

// Appends the sources at least 15 pixels from every edge, refined (the detector's own position
// when the fit fails), sorted by flux (largest first) and cut to 99,000. Returns image2xy's result
// code (0 success); on failure the list holds what was found.
int ExtractSourcesXY(const uint16_t* pixels, int width, int height, int downsample, std::vector<XY_SOURCE>* out);
