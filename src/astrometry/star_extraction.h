// Finding and measuring the stars of one 16-bit image. The own pipeline smooths and bins the image
// when asked, runs a detector kernel on the image object's compute pass, refines the candidates
// with Gaussian fits, measures them with aperture photometry, rejects what is not star-like and
// sorts by flux. ExtractSources also offers libastrometry's extractor. Output positions are
// full-resolution pixels in the pixel-centre convention (pixel i spans [i, i + 1), centre i + 0.5).
// One extraction at a time per image object (its compute pass layers 0, 1, 2 and 24 are used).
#pragma once

#include <cstdint>

#include "astrometry/extracted_star.h"

class ImageContext;
class CImgData;

// Stars kept at most by ExtractSources.
constexpr int kMaxExtractedStars = 50000;

// The star threshold of an image: the floor of mean + 3 sigma of its background sample.
int ComputeStarThreshold(const uint16_t* pixels, int width, int height);

// ExtractStars at bin factor `bin` (factors above 10 act as 10) with a binned work buffer of its
// own. False, the list untouched, when bin <= 0.
bool ExtractStarsBinned(ImageContext* context, CImgData* image, int index, const uint16_t* pixels,
                        ExtractedStarList* out, int maximum, int bin, bool smallAperture, bool starDetector);

// Extracts the stars of `pixels` (the size of `image`, whose compute pass runs the kernels; index:
// the pixels' image in the image set, or -1) and appends at most `maximum` of them (none when
// negative), brightest first. smallAperture: photometry radius 3 and the neighbour test of the
// star test, else radius 10. starDetector: the peak detector at the background median, else the
// detector of flat-topped stars at mean + 3 sigma. binBuffer holds ceil(W / b) x ceil(H / b)
// pixels (null at bin factor 1); slices <= 0 uses the context's processor thread count. The
// aperture photometry uses the context's observatory (the defaults without a context) and
// the default sky options. False when the image has no compute pass or a kernel run fails.
bool ExtractStars(ImageContext* context, CImgData* image, int index, const uint16_t* pixels, ExtractedStarList* out,
                  int maximum, int bin, bool smallAperture, bool starDetector, uint16_t* binBuffer, int slices);

// The list (cleared first) of the stars of pixelImage's pixels at size and pass of sizeImage:
// level 0 full resolution with the small aperture and the peak detector, level L > 0 bin factor
// L + 1 with the wide aperture and the flat-top detector; with useXY libastrometry's extractor
// downsampling by L + 1 instead.
void ExtractSources(CImgData* sizeImage, CImgData* pixelImage, int index, int level, bool useXY,
                    ExtractedStarList* out);
