// Snapping a position to a star: climbing to the local maximum, the 5 x 5 centroid, the score of
// a pixel as a star centre and the centre search of the half-maximum core. Images are row-major
// 16-bit pixels (pixel (x, y) is element x + y * width); positions passed in are integer pixel
// indices. Sub-pixel results use the pixel-centre convention: pixel i spans [i, i + 1) and its
// centre is i + 0.5.
#pragma once

#include <cstdint>

// The largest pixel of the (2a + 1)² window round (*x, *y), clipped to the image; (*x, *y)
// becomes its position (on equal values the first in column-by-column order). -1 with the
// position (-1, -1) when a < 0; -1 with the position unchanged when no window pixel is inside
// the image.
int ClimbStep(const uint16_t* pixels, int width, int height, int a, int* x, int* y);
// Repeats ClimbStep until a step finds no larger value; returns the peak value (-1 as ClimbStep)
// and leaves (*x, *y) at the last step's position.
int ClimbToPeak(const uint16_t* pixels, int width, int height, int a, int* x, int* y);

// Centroid of the 5 x 5 window round (x, y) above its lowest in-image pixel (outside pixels count
// as 0). False with the outputs (x, y), no half pixel added, when nothing is left above it.
bool FitPeak5x5(const uint16_t* pixels, int width, int height, int x, int y, double* outX, double* outY);
// FitPeak5x5 with the position before the image size.
bool Centroid5x5(const uint16_t* pixels, int x, int y, int width, int height, double* outX, double* outY);

// Climbs to the peak from (*x, *y), takes its 5 x 5 centroid and a Gaussian fit in a 7-pixel box
// there; (*x, *y) becomes the pixel holding the fitted centre, or the centroid when the fit fails.
void CentroidStar(const uint16_t* pixels, int width, int height, int* x, int* y);

// Sum over the 7 x 7 window round (x, y), without the centre, of the excess over the background
// (truncated to 16 bits, negative excess 0) divided by the distance from the centre.
double StarScore7x7(const uint16_t* pixels, int width, int height, int x, int y, double background);

// Climbs from (x, y) with half-window a; unless skipSearch or the peak is at most twice the
// background, picks within the half-maximum core the pixel above 98 % of the peak's excess with
// the highest StarScore7x7, then returns its 5 x 5 centroid. False when no such pixel exists
// (outputs at the start position) or the centroid fails (outputs at the chosen pixel).
bool LocateStarCentre(const uint16_t* pixels, int width, int height, int a, int x, int y, double background,
                      double* outX, double* outY, bool skipSearch);
