// The star detector of plate solving's Standard extraction: peaks of a plateau-centred sum map on
// an optionally binned copy, refined on the full-resolution image, measured with the wide
// aperture, sorted by flux and thinned of duplicates. Positions use the pixel-centre convention.
#pragma once

#include <cstdint>
#include <vector>

#include "astrometry/extracted_star.h"

class CImgData;

constexpr int kSolveMaxCandidates = 10000;
constexpr int kSolveMaxStars = 9001;

// The binned copy of plate solving: Gaussian smoothing of sigma f, then f x f block averages
// (ceil(W / f) x ceil(H / f)), each value clamped to 0 ... 65535 and truncated. False when the
// smoothing or averaging fails.
bool BinImageForSolve(const uint16_t* pixels, int width, int height, int factor, std::vector<uint16_t>* out,
                      int* outWidth, int* outHeight);

// The peak-sum map: for every pixel 20 pixels or more from each edge that is at least `level`,
// the largest of its 17-row column window, centred in the plateau of that column and row, and the
// largest of its 11 x 11 box, the integer sum of (pixel - background) over its 9 x 9 box; else 0.
void BuildPeakSumMap(const uint16_t* pixels, int32_t* map, int width, int height, double background,
                     double level);

// Candidates of the map (cells > 0 that are the largest of their 25 x 25 window, ties kept),
// strongest first, accepted as star extraction accepts its candidates. fullPixels null: the
// working image is the full image. Appends at most `maximum` stars in working pixels.
void CollectSolveCandidates(const uint16_t* work, const int32_t* map, int workWidth, int workHeight,
                            const uint16_t* fullPixels, int fullWidth, int fullHeight, double fullBackground,
                            ExtractedStarList* out, int maximum, int factor, double fullLevel);

// The whole detector on 16-bit pixels with downsample factor f; stars in full-resolution pixels,
// brightest aperture flux first, at most 9001. False only when the binned copy cannot be made.
bool ExtractStarsForSolvePixels(const uint16_t* pixels, int width, int height, int factor,
                                ExtractedStarList* out);
// The same on an image object.
bool ExtractStarsForSolve(CImgData* image, ExtractedStarList* out, int factor);
