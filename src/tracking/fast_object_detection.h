// Object detection of the Z.A.Z.O. search for one loaded image: the streak image made on the first
// image's compute pass, its objects scanned, re-centred, joined, photometered, given their texture
// signature and filtered, then appended as that image's object list.
#pragma once

#include <array>
#include <cstdint>

#include "tracking/fast_search_params.h"

class FastSearchHost;
class FastStreakScan;
struct WCS_SOLUTION;

// Layers of the first image's compute pass that receive the two streak images.
constexpr int32_t kFastStreakLayerRaw = 25;
constexpr int32_t kFastStreakLayer = 26;

// Detects the objects of image params.currentImage and appends its list to params.objectLists.
// The list is empty when that image or the first image is missing, differs in size from the
// first image, or stays too dense after the last threshold raise.
void DetectFastObjects(FAST_SEARCH_PARAMS& params, FastSearchHost& host, FastStreakScan& scan);

// Sky position (RA, Dec in degrees) of pixel index (x, y); the solution counts the first pixel's
// centre as 1.
std::array<double, 2> FastPixelToSky(const WCS_SOLUTION& wcs, double x, double y);

// Sky position of the centre and position angles between the end points, with the plate
// solution (object positions are pixel indices, the solution's first pixel centre is 1); all
// four zero without a solution.
void SetFastObjectSky(FAST_OBJECT& object, const WCS_SOLUTION* wcs);

// Moves the centre of a compact object onto the star in the image's own pixels: the star
// centroid from the rounded centre, then the box measurement round it; when that measures
// nothing, the centroid's integer position. End points stay.
void RefineFastObjectCentre(FAST_OBJECT& object, const uint16_t* pixels, int width, int height);
// The same for a bare position (*x, *y), pixel indices, started from its truncated value.
void RefineFastCentre(double* x, double* y, const uint16_t* pixels, int width, int height);
