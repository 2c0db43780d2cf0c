// The own star-extraction pipeline and the choice of extractor.
#include "astrometry/star_extraction.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astrometry/extraction_pass.h"
#include "astrometry/smooth_and_bin.h"
#include "astrometry/star_candidates.h"
#include "astrometry/xy_source_extractor.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "image/aperture_photometry.h"
#include "image/image_sampling.h"
#include "image/img_data.h"
#include "platform/dispatch.h"

namespace {

// Turns 16-bit pixels into a list of measured stars, either through the steps here or through
// libastrometry's extractor. Detection runs on a working image, which is the input itself at bin
// factor 1 and a smoothed, binned copy above that, while photometry goes back to the
// full-resolution pixels. Positions therefore stay in working pixels until the final copy
// multiplies them by the bin factor. The flux sort has to follow the photometry and come before
// both duplicate removal and the cut to the requested count, since both rely on brightest-first
// order.
constexpr int32_t kLayerDetections = 2;
constexpr int32_t kLayerInput = 24;
constexpr int kStarDetectorMode = 1;   // plain peaks, no profile or shape test
constexpr double kDuplicateStarDistance = 2.0;
constexpr double kLevelSigmas = 6.0;

OBSERVATORY_INFO ObservatoryOf(const ImageContext* context) {
  if (context != nullptr) return context->GetObservatoryCopy(nullptr);
  OBSERVATORY_INFO info;
  InitObservatoryInfo(info);
  return info;
}

// Aperture photometry of every candidate on the full-resolution pixels; rejected ones are removed.
void MeasureCandidates(const ImageContext* context, const uint16_t* pixels, int width, int height, int bin,
                       bool smallAperture, ExtractedStarList* stars) {
  APERTURE_SETTINGS aperture;
  if (smallAperture) {
    InitApertureSettingsSmall(&aperture);
  } else {
    InitApertureSettingsWide(&aperture);
  }
  SETTINGS_SKY_BKGND sky;
  InitSkyBkgndSettings(&sky);
  const OBSERVATORY_INFO observatory = ObservatoryOf(context);
  // Each star is measured on its own, on the pool; the kept ones stay in their order.
  std::vector<char> keep(stars->size(), 0);
  platform::ParallelFor(stars->size(), 16, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      EXTRACTED_STAR& star = (*stars)[i];
      APERTURE_RESULT r;
      // Candidates are in working pixels, so x = 100.5 at bin factor 3 is measured at 301.5 on the
      // full image.
      MeasureCircularAperture(pixels, aperture, observatory, sky, width, height, star.x * bin, star.y * bin, &r, 0);
      if (FailsStarTest(pixels, width, height, r, smallAperture)) continue;
      // Larger sums are capped before the cast, as they do not fit 32 bits; stars at the cap
      // compare equal in the later flux sort.
      star.flux = static_cast<int32_t>(std::min(r.flux, 2147483647.0));
      star.sky = r.skyMedian;
      star.snr = r.snr;
      star.level = static_cast<float>(r.skyMean + kLevelSigmas * r.skySigma);
      // Threads write neighbouring entries at the same time. That works with one char per star,
      // whereas vector<bool> packs several flags into a shared byte.
      keep[i] = 1;
    }
  });
  ExtractedStarList kept;
  for (size_t i = 0; i < stars->size(); ++i) {
    if (keep[i]) kept.push_back((*stars)[i]);
  }
  stars->swap(kept);
}

// Walking the list brightest first, drops a star within 2 working pixels in both axes of the star
// kept before it.
void RemoveNearDuplicates(ExtractedStarList* stars) {
  ExtractedStarList kept;
  double lastX = -1, lastY = -1;
  for (const EXTRACTED_STAR& star : *stars) {
    // Only the last kept star is compared. After (10, 10), a star at (11, 12) is dropped, but with
    // (50, 50) kept between them both stay. A dropped star does not move the reference point.
    if (std::fabs(star.x - lastX) <= kDuplicateStarDistance && std::fabs(star.y - lastY) <= kDuplicateStarDistance) continue;
    lastX = star.x;
    lastY = star.y;
    kept.push_back(star);
  }
  stars->swap(kept);
}

}  // namespace

int ComputeStarThreshold(const uint16_t* pixels, int width, int height) {
  double mean = 0, sigma = 0;
  SampleBackgroundMeanSigma(pixels, width, height, &mean, &sigma);
  // The clamp keeps the threshold a possible pixel value: mean 65000 with sigma 300 gives 65900,
  // which becomes 65535.
  return static_cast<int>(std::clamp(std::floor(mean + 3 * sigma), 0.0, 65535.0));
}

bool ExtractStarsBinned(ImageContext* context, CImgData* image, int index, const uint16_t* pixels,
                        ExtractedStarList* out, int maximum, int bin, bool smallAperture, bool starDetector) {
  if (bin <= 0) return false;
  if (bin == 1) {
    return ExtractStars(context, image, index, pixels, out, maximum, 1, smallAperture, starDetector, nullptr, 0);
  }
  // The buffer must be sized for the same capped factor that ExtractStars works with: bin 25
  // becomes 10, so a width of 1001 needs 101 columns.
  const int n = std::min(bin, kMaxBinFactor);
  std::vector<uint16_t> buffer(static_cast<size_t>(BinnedSize(image->GetWidth(), n)) *
                               static_cast<size_t>(BinnedSize(image->GetHeight(), n)));
  return ExtractStars(context, image, index, pixels, out, maximum, n, smallAperture, starDetector, buffer.data(), 0);
}

bool ExtractStars(ImageContext* context, CImgData* image, int index, const uint16_t* pixels, ExtractedStarList* out,
                  int maximum, int bin, bool smallAperture, bool starDetector, uint16_t* binBuffer, int slices) {
  ComputePass* pass = image->GetComputePass();
  const int width = image->GetWidth(), height = image->GetHeight();
  if (pass == nullptr || pixels == nullptr || width <= 0 || height <= 0) return false;
  const int b = std::clamp(bin, 1, kMaxBinFactor);
  if (b > 1 && binBuffer == nullptr) return false;
  PrepareExtractionPass(image, slices);

  double fullMedian = 0;
  SampleBackgroundMedian(pixels, width, height, &fullMedian);
  const int fullThreshold = ComputeStarThreshold(pixels, width, height);
  const uint16_t* work = pixels;
  int workWidth = width, workHeight = height;
  // Detection uses the statistics of the image the kernel sees, while the candidate search also
  // gets the full-resolution ones. At factor 1 the two are the same and nothing is sampled twice.
  double workMedian = fullMedian;
  int workThreshold = fullThreshold;
  if (b > 1) {
    if (!SmoothAndBin(image, index, b, binBuffer, &workWidth, &workHeight)) return false;
    work = binBuffer;
    SampleBackgroundMedian(work, workWidth, workHeight, &workMedian);
    workThreshold = ComputeStarThreshold(work, workWidth, workHeight);
  }

  // Layers of the right size are kept from the previous call; a new layer starts as the pixels
  // (input) or as zeros (detections), so it is not filled again.
  bool made = false;
  ComputeLayer* input = EnsureLayerOfSize(pass, kLayerInput, workWidth, workHeight, work, &made);
  if (!made) FillLayer(pass->GetGpuContext(), input, work);
  ComputeLayer* detections = EnsureLayerOfSize(pass, kLayerDetections, workWidth, workHeight, nullptr, &made);
  // A reused layer still holds the marks of the previous call, so they are cleared before the
  // kernel writes new ones.
  if (!made) ClearLayer(pass->GetGpuContext(), detections);
  if (starDetector) {
    pass->SetDetectLevel(static_cast<float>(workMedian));
    pass->SetDetectMode(kStarDetectorMode);
    pass->DetectStars(kLayerInput, kLayerDetections, workWidth, workHeight);
  } else {
    pass->DetectSaturated(input, kLayerDetections, workWidth, workHeight, workThreshold,
                          static_cast<int>(std::floor(workMedian)));
  }
  // One check covers both detector branches and must come before the detection pixels are read.
  // Nothing has been appended to the output yet, so a failure leaves the caller's list as it was.
  if (pass->GetError() != COMPUTE_OK) return false;

  const CANDIDATE_IMAGES images{work, detections->m_pPixels, workWidth, workHeight,
                                b > 1 ? pixels : nullptr, width, height, b};
  ExtractedStarList stars;
  // The limit here is the general one, not the caller's maximum: cutting to that before the flux
  // sort could lose bright stars that come late in the candidate order.
  CollectStarCandidates(images, fullMedian, fullThreshold, kMaxExtractedStars, &stars);
  MeasureCandidates(context, pixels, width, height, b, smallAperture, &stars);
  // The sort is stable, so stars of equal flux keep their candidate order and repeated runs on the
  // same candidates give the same list.
  std::stable_sort(stars.begin(), stars.end(), [](const auto& a, const auto& c) { return a.flux > c.flux; });
  RemoveNearDuplicates(&stars);

  // A negative maximum is raised to 0 first; cast directly to size_t, -1 would become a huge count
  // and let every star through.
  const size_t count = std::min(stars.size(), static_cast<size_t>(std::max(maximum, 0)));
  for (size_t i = 0; i < count; ++i) {
    EXTRACTED_STAR star = stars[i];
    star.x *= b;
    star.y *= b;
    star.peakX = static_cast<int32_t>(star.x + 0.5);
    star.peakY = static_cast<int32_t>(star.y + 0.5);
    out->push_back(star);
  }
  return true;
}

void ExtractSources(CImgData* sizeImage, CImgData* pixelImage, int index, int level, bool useXY,
                    ExtractedStarList* out) {
  out->clear();
  // Only the dimensions of sizeImage are passed on with these pixels, so pixelImage must have the
  // same size.
  const uint16_t* pixels = pixelImage->GetPixels();
  if (pixels == nullptr) return;
  if (!useXY) {
    // The result is not passed on: after a failed extraction the caller sees an empty list, just
    // as when no star was found.
    ExtractStarsBinned(sizeImage->GetContext(), sizeImage, index, pixels, out, kMaxExtractedStars, level + 1,
                       level == 0, level == 0);
    return;
  }
  std::vector<XY_SOURCE> sources;
  ExtractSourcesXY(pixels, sizeImage->GetWidth(), sizeImage->GetHeight(), level + 1, &sources);
  for (const XY_SOURCE& source : sources) {
    EXTRACTED_STAR star{};
    star.x = source.x;
    star.y = source.y;
    // The upper bound is the largest float below 2^31. The int32 maximum itself would round up to
    // 2147483648 as a float and overflow in the cast.
    star.flux = static_cast<int32_t>(std::clamp(source.flux, -2147483648.0f, 2147483520.0f));
    out->push_back(star);
  }
}
