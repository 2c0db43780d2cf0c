// Choosing the reference image of an image set: a few images spread over the set are extracted,
// images with an unusual star count are dropped, and the one with the sharpest stars (smallest
// median FWHM over the same number of brightest stars) wins.
#pragma once

#include <cstdint>
#include <vector>

class CImgData;
struct PlateSolveEnv;

constexpr int kMaxReferenceSamples = 7;
constexpr int kMaxReferenceStars = 200;

struct REF_SAMPLE {
  std::vector<double> snr, fwhm, eccentricity;  // brightest star first
  int64_t measured = 0;
  int index = 0;
  int extracted = 0;
  double medianFwhm = 0, medianSnr = 0, medianEccentricity = 0;
};

// The image indices examined for a set of n images: int(i * (1 / s) * n) for i < s = min(n, 7).
std::vector<int> ReferenceSampleIndices(int n);
// The medians over the first min(count, 200) entries of each list.
void ComputeSampleMedians(REF_SAMPLE* sample, int count);
// Steps after measuring: the star-count band round the median count, the medians over the
// smallest kept count, and the smallest median FWHM (the first examined among equals). False
// when no sample is left.
bool SelectBestReference(std::vector<REF_SAMPLE> samples, int* index, std::vector<REF_SAMPLE>* kept = nullptr);
// Extraction (bin 2, wide aperture) and the FWHM of the first 200 stars of one image.
bool MeasureImageStars(CImgData* image, int index, bool requirePlateSolution, REF_SAMPLE* sample);
// The whole choice over the environment's image list; false with index 0 when none was found.
bool FindBestReferenceImage(const PlateSolveEnv& env, int* index, bool verbose, bool requirePlateSolution);
