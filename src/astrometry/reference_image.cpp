// The reference image of a set.
#include "astrometry/reference_image.h"

#include <algorithm>
#include <cstdio>

#include "astrometry/plate_solve_env.h"
#include "astrometry/star_extraction.h"
#include "astrometry/work_image.h"
#include "image/image_sampling.h"
#include "image/img_data.h"
#include "image/psf_width.h"
#include "image/value_list_stats.h"

namespace {

// Picks one image of a set as the reference by comparing star widths. FindBestReferenceImage loads
// a spread of images one by one, MeasureImageStars fills a REF_SAMPLE for each, and
// SelectBestReference filters and sorts the samples. The medians can only be computed after the
// filter, because the smallest star count left sets how many stars of each sample take part.
double MedianOfFirst(const std::vector<double>& values, int count) {
  ValueList list(values.begin(), values.begin() + std::min<size_t>(values.size(), static_cast<size_t>(count)));
  double median = 0;
  ListMedian(list, &median);
  return median;
}

std::string FormatReference(const char* format, auto... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof(buffer), format, args...);
  return buffer;
}

}  // namespace

std::vector<int> ReferenceSampleIndices(int n) {
  std::vector<int> indices;
  // With n = 20 the seven indices are 0, 2, 5, 8, 11, 14 and 17. For n = 0 the loop does not run,
  // so 1.0 / s is never evaluated.
  const int s = std::min(n, kMaxReferenceSamples);
  for (int i = 0; i < s; ++i) indices.push_back(static_cast<int>(i * (1.0 / s) * n));
  return indices;
}

void ComputeSampleMedians(REF_SAMPLE* sample, int count) {
  const int n = std::min(count, kMaxReferenceStars);
  sample->medianFwhm = MedianOfFirst(sample->fwhm, n);
  sample->medianSnr = MedianOfFirst(sample->snr, n);
  sample->medianEccentricity = MedianOfFirst(sample->eccentricity, n);
}

bool SelectBestReference(std::vector<REF_SAMPLE> samples, int* index, std::vector<REF_SAMPLE>* kept) {
  *index = 0;
  if (samples.empty()) return false;
  ValueList counts;
  for (const REF_SAMPLE& s : samples) counts.push_back(static_cast<double>(s.measured));
  double f = 0;
  ListMedian(counts, &f);
  // The floor of 5 puts the lower bound at 2.5 or more, so a kept sample has at least 3 stars.
  // Counts 1, 2 and 3 have the median 2, and only the sample with 3 stays.
  f = std::max(f, 5.0);
  // The band is narrower for rich fields: a median of 40 keeps 30 to 50, a median of 20 keeps 10
  // to 30.
  const double low = f >= 25 ? 0.75 * f : 0.5 * f, high = f >= 25 ? 1.25 * f : 1.5 * f;
  std::erase_if(samples, [&](const REF_SAMPLE& s) { return s.measured < low || s.measured > high; });
  if (samples.empty()) return false;
  int64_t smallest = samples.front().measured;
  for (const REF_SAMPLE& s : samples) smallest = std::min(smallest, s.measured);
  // A longer list would reach fainter stars, so each median runs over the same number of entries.
  for (REF_SAMPLE& s : samples) ComputeSampleMedians(&s, static_cast<int>(smallest));
  // A stable sort keeps the examination order among equal medians.
  std::stable_sort(samples.begin(), samples.end(),
                   [](const REF_SAMPLE& a, const REF_SAMPLE& b) { return a.medianFwhm < b.medianFwhm; });
  *index = samples.front().index;
  // The move comes last because samples may not be read after it; the index has been taken
  // already.
  if (kept) *kept = std::move(samples);
  return true;
}

bool MeasureImageStars(CImgData* image, int index, bool requirePlateSolution, REF_SAMPLE* sample) {
  if (requirePlateSolution && !image->HasWCS()) return false;
  const uint16_t* pixels = image->GetPixels();
  if (pixels == nullptr) return false;
  double background = 0;
  SampleBackgroundMedian(pixels, image->GetWidth(), image->GetHeight(), &background);
  ExtractedStarList stars;
  ExtractSources(image, image, index, 1, false, &stars);
  sample->extracted = static_cast<int>(stars.size());
  // This is the full star count, not capped at 200 like the lists below, so the count band
  // compares whole extractions.
  sample->measured = static_cast<int64_t>(stars.size());
  for (size_t i = 0; i < stars.size() && i < static_cast<size_t>(kMaxReferenceStars); ++i) {
    double sigma = 0, residual = 0;
    FitPSFWidth(pixels, image->GetWidth(), image->GetHeight(), -1, &sigma, &residual, background,
                static_cast<int>(stars[i].x), static_cast<int>(stars[i].y));
    // 2.35482 is 2 sqrt(2 ln 2), the ratio of FWHM to sigma of a Gaussian: sigma 1.5 gives 3.53
    // pixels.
    sample->fwhm.push_back(2.35482 * sigma);
    sample->snr.push_back(stars[i].snr);
    sample->eccentricity.push_back(0);
  }
  return true;
}

bool FindBestReferenceImage(const PlateSolveEnv& env, int* index, bool verbose, bool requirePlateSolution) {
  *index = 0;
  const int n = env.ImageCount();
  if (n <= 1) return false;
  std::vector<REF_SAMPLE> samples;
  for (int i : ReferenceSampleIndices(n)) {
    REF_SAMPLE sample;
    // The position in the image list travels with the sample, since filtering and sorting change
    // its place in the vector.
    sample.index = i;
    auto work = LoadImgAtIndex(env, i, nullptr, false);
    // An image that cannot be loaded or measured is skipped, and the choice goes on with the
    // others.
    if (!work || !MeasureImageStars(&work->image, 0, requirePlateSolution, &sample)) continue;
    if (verbose) env.Status(FormatReference("(PASS 1) idx=[%i] num_stars=[%i]", i, static_cast<int>(sample.measured)));
    samples.push_back(std::move(sample));
  }
  std::vector<REF_SAMPLE> kept;
  if (!SelectBestReference(std::move(samples), index, &kept)) return false;
  if (verbose) {
    for (const REF_SAMPLE& s : kept) {
      env.Status(FormatReference("(PASS 2) idx=[%i] num_stars=[%i] median_fwhm=[%.3f] median_snr_obj=[%.2f] median_ecc=[%.3f]",
                        s.index, static_cast<int>(s.measured), s.medianFwhm, s.medianSnr, s.medianEccentricity));
    }
    // The front exists and is the chosen image, because SelectBestReference returned true and
    // sorted the list.
    const REF_SAMPLE& b = kept.front();
    env.Status(FormatReference("Best: idx=[%i] num_stars=[%i] median_fwhm=[%.3f] median_ecc=[%.3f]", b.index,
                      static_cast<int>(b.measured), b.medianFwhm, b.medianEccentricity));
  }
  return true;
}
