// Offsets between catalogue stars and their measured images: the measured pixel position of a
// catalogue star, and the pixel or sky differences between prediction and measurement that the
// plate-solution checks collect. Pixel positions use the pixel-centre convention (pixel i spans
// [i, i + 1)), the convention of the plate solution's pixel coordinates here.
#pragma once

#include <cstdint>

#include "astrometry/ref_star_entry.h"
#include "image/value_list_stats.h"
#include "image/wcs_solution.h"

class CImgData;

// Projects the star (RA brought into 0 ... 360) to pixels, searches a star within searchRadius
// of there above threshold and takes the 7-pixel centroid at the found position (the found
// position when the centroid fails). False, with the outputs 0, without a star or when none is
// found.
bool RefineCatalogStarPosition(const CImgData& image, const REF_STAR_ENTRY* star, int searchRadius,
                               const uint16_t* pixels, double* x, double* y, double threshold,
                               const WCS_SOLUTION& wcs);

// Appends predicted - measured pixel x and y. The measurement is the 7-pixel centroid at the
// predicted position, else the star searched from there; nothing is appended when both fail.
void MeasureCatalogStarPixelOffsets(const CImgData& image, const uint16_t* pixels, const WCS_SOLUTION& wcs,
                                    const REF_STAR_ENTRY* star, int searchRadius, double threshold,
                                    ValueList* dx, ValueList* dy);

// Measures as above, converts the measured position plus (offsetX, offsetY) to the sky and
// appends catalogue - measured RA and Dec and their combined distance (degrees), which is also
// stored in the star (kRefStarNotMeasured when nothing is measured).
void MeasureCatalogStarSkyOffsets(const CImgData& image, const uint16_t* pixels, const WCS_SOLUTION& wcs,
                                  REF_STAR_ENTRY* star, int searchRadius, ValueList* dra, double threshold,
                                  double offsetX, double offsetY, ValueList* ddec, ValueList* distance);
