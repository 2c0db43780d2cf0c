// Turning detector peaks into measured star candidates: the peaks of the detector layer, the
// flat-top (saturation) test and the sub-pixel refinement by a Gaussian fit. Images are row-major
// 16-bit pixels; detector peaks and start pixels are integer indices of the working image (the
// binned image, or the full-resolution image itself at bin factor 1); positions returned use the
// pixel-centre convention in working-image pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "astrometry/extracted_star.h"

// The working image with its detector layer and, when binned, the full-resolution image.
struct CANDIDATE_IMAGES {
  const uint16_t* work;
  const uint16_t* detections;  // the detector's output: zero except at peaks
  int workWidth, workHeight;
  const uint16_t* full;  // null at bin factor 1
  int fullWidth, fullHeight;
  int bin;               // the working image's bin factor (1 ... 10)
};

// Collects up to `maximum` stars into out (appended): detector peaks that are the largest within
// 25 x 25 detector pixels, strongest first; candidates flat-topped in both images are dropped,
// the others refined (on the full-resolution image when binned and not flat there), and dropped
// when the refinement fails after a first star was accepted or the pixel at the position lies
// below threshold (full-resolution image). `background` is the full-resolution background median.
bool CollectStarCandidates(const CANDIDATE_IMAGES& images, double background, int threshold, int maximum,
                           ExtractedStarList* out);

// The detector peaks CollectStarCandidates starts from: non-zero detector values that no value in
// the 25 x 25 box round them (clipped to the image) exceeds, strongest first and row-major among
// equals; flux holds the value, peakX and peakY the pixel.
std::vector<EXTRACTED_STAR> ListDetectorPeaks(const CANDIDATE_IMAGES& images);

// The acceptance of CollectStarCandidates over the caller's peaks (peakX, peakY set, strongest
// first): appends at most `maximum` accepted stars to out.
void AcceptStarCandidates(const CANDIDATE_IMAGES& images, const std::vector<EXTRACTED_STAR>& peaks,
                          double background, int threshold, int maximum, ExtractedStarList* out);

// Whether the star's top is flat: more than 5 pixels of the 7 x 7 window round the peak climbed to
// from (refineX, refineY) (times the bin factor on the full-resolution image) lie within 10 % of
// the peak's height above the background. useFull selects the full-resolution image (the working
// image at bin factor 1).
bool IsFlatTopped(const CANDIDATE_IMAGES& images, double background, const EXTRACTED_STAR& star, bool useFull);

// Climbs from (refineX, refineY) x scale and fits a Gaussian in a 7-pixel box at the peak; on
// success x, y = the fitted position / scale and true. Otherwise x, y are the start pixel's centre.
bool RefineStarPosition(const uint16_t* pixels, int width, int height, EXTRACTED_STAR* star, int scale);
