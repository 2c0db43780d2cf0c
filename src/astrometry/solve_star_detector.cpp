// Standard star detector of plate solving.
#include "astrometry/solve_star_detector.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <astrometry/dimage.h>
#include <astrometry/mathutil.h>
}

#include "astrometry/star_candidates.h"
#include "image/aperture_photometry.h"
#include "image/box_scan.h"
#include "image/image_sampling.h"
#include "image/img_data.h"

namespace {

constexpr int kEdge = 20;
constexpr int kDuplicateDistance = 2;

uint16_t At(const uint16_t* p, int width, int x, int y) {
  return p[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

// First and last index in [from, to] whose value is >= m, read through get(i).
template <class Get>
bool PlateauCentre(int from, int to, int m, int centre, Get get) {
  int first = -1, last = -1;
  for (int i = from; i <= to; ++i) {
    if (get(i) >= m) {
      if (first < 0) first = i;
      last = i;
    }
  }
  return first >= 0 && centre == (first + last) / 2;
}

struct Levels {
  double background;
  double level;
};

Levels MeasureLevels(const uint16_t* pixels, int width, int height) {
  Levels l{};
  SampleBackgroundMedian(pixels, width, height, &l.background);
  double mean = 0, sigma = 0;
  SampleBackgroundMeanSigma(pixels, width, height, &mean, &sigma);
  l.level = mean + 3 * sigma;
  return l;
}

std::vector<EXTRACTED_STAR> ListMapPeaks(const int32_t* map, int width, int height) {
  std::vector<EXTRACTED_STAR> peaks;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int32_t s = map[static_cast<size_t>(y) * width + x];
      if (s <= 0) continue;
      bool largest = true;
      for (int r = std::max(0, y - 12); r <= std::min(height - 1, y + 12) && largest; ++r) {
        for (int c = std::max(0, x - 12); c <= std::min(width - 1, x + 12); ++c) {
          if ((c != x || r != y) && map[static_cast<size_t>(r) * width + c] > s) {
            largest = false;
            break;
          }
        }
      }
      if (!largest) continue;
      EXTRACTED_STAR star{};
      star.flux = s;
      star.peakX = x;
      star.peakY = y;
      peaks.push_back(star);
    }
  }
  std::stable_sort(peaks.begin(), peaks.end(), [](const auto& a, const auto& b) { return a.flux > b.flux; });
  return peaks;
}

// Aperture photometry of each star at its position times f on the full image.
void MeasureFluxes(const uint16_t* full, int width, int height, int factor, ExtractedStarList& stars) {
  APERTURE_SETTINGS aperture;
  InitApertureSettingsWide(&aperture);
  SETTINGS_SKY_BKGND sky;
  InitSkyBkgndSettings(&sky);
  OBSERVATORY_INFO observatory;
  for (EXTRACTED_STAR& star : stars) {
    APERTURE_RESULT r{};
    MeasureCircularAperture(full, aperture, observatory, sky, width, height, star.x * factor, star.y * factor, &r, 0);
    star.flux = static_cast<int32_t>(std::clamp(r.flux, -2147483648.0, 2147483520.0));
    star.sky = r.sky;
    star.level = static_cast<float>(r.skyMean + 6 * r.skySigma);
  }
}

}  // namespace

bool BinImageForSolve(const uint16_t* pixels, int width, int height, int factor, std::vector<uint16_t>* out,
                      int* outWidth, int* outHeight) {
  if (factor < 1 || width <= 0 || height <= 0) return false;
  const size_t n = static_cast<size_t>(width) * height;
  std::vector<float> data(pixels, pixels + n);
  std::vector<float> smooth(n);
  dsmooth2(data.data(), width, height, static_cast<float>(factor), smooth.data());
  int w = 0, h = 0;
  if (average_image_f(smooth.data(), width, height, factor, EDGE_AVERAGE, &w, &h, data.data()) == nullptr) return false;
  out->resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < out->size(); ++i) {
    const float v = data[i];
    (*out)[i] = v < 0 ? 0 : v > 65535 ? 65535 : static_cast<uint16_t>(v);
  }
  *outWidth = w;
  *outHeight = h;
  return true;
}

void BuildPeakSumMap(const uint16_t* pixels, int32_t* map, int width, int height, double background, double level) {
  const int l = static_cast<uint16_t>(level);
  for (int r = kEdge; r <= height - 21; ++r) {
    for (int k = kEdge; k <= width - 21; ++k) {
      const int v = At(pixels, width, k, r);
      if (v < l) continue;
      int m = l;
      for (int i = r - 9; i <= r + 7; ++i) m = std::max<int>(m, At(pixels, width, k, i));
      if (v < m) continue;
      if (!PlateauCentre(r - 9, r + 7, m, r, [&](int i) { return At(pixels, width, k, i); })) continue;
      if (!PlateauCentre(k - 8, k + 8, m, k, [&](int i) { return At(pixels, width, i, r); })) continue;
      ForEachBoxPixel(pixels, width, height, k, r, 5, [&](int, int, uint16_t p) { m = std::max<int>(m, p); });
      if (v < m) continue;
      int32_t sum = 0;
      ForEachBoxPixel(pixels, width, height, k, r, 4,
                      [&](int, int, uint16_t p) { sum = static_cast<int32_t>(sum + (p - background)); });
      map[static_cast<size_t>(r) * width + k] = sum;
    }
  }
}

void CollectSolveCandidates(const uint16_t* work, const int32_t* map, int workWidth, int workHeight,
                            const uint16_t* fullPixels, int fullWidth, int fullHeight, double fullBackground,
                            ExtractedStarList* out, int maximum, int factor, double fullLevel) {
  CANDIDATE_IMAGES images{work, nullptr, workWidth, workHeight, fullPixels, fullWidth, fullHeight,
                          fullPixels ? factor : 1};
  AcceptStarCandidates(images, ListMapPeaks(map, workWidth, workHeight), fullBackground,
                       static_cast<int>(std::ceil(fullLevel)), maximum, out);
}

bool ExtractStarsForSolvePixels(const uint16_t* pixels, int width, int height, int factor,
                                ExtractedStarList* out) {
  std::vector<uint16_t> binned;
  const uint16_t* work = pixels;
  int workWidth = width, workHeight = height;
  const bool useBin = factor >= 2;
  if (useBin) {
    if (!BinImageForSolve(pixels, width, height, factor, &binned, &workWidth, &workHeight)) return false;
    work = binned.data();
  }
  const int f = useBin ? factor : 1;
  const Levels w = MeasureLevels(work, workWidth, workHeight);
  const Levels full = useBin ? MeasureLevels(pixels, width, height) : w;

  std::vector<int32_t> map(static_cast<size_t>(workWidth) * workHeight, 0);
  BuildPeakSumMap(work, map.data(), workWidth, workHeight, w.background, w.level);
  ExtractedStarList stars;
  CollectSolveCandidates(work, map.data(), workWidth, workHeight, useBin ? pixels : nullptr, width, height,
                         full.background, &stars, kSolveMaxCandidates, f, full.level);
  MeasureFluxes(pixels, width, height, f, stars);
  std::stable_sort(stars.begin(), stars.end(), [](const auto& a, const auto& b) { return a.flux > b.flux; });

  double refX = -1, refY = -1;
  int kept = 0;
  for (const EXTRACTED_STAR& s : stars) {
    if (kept >= kSolveMaxStars) break;
    if (std::fabs(s.x - refX) <= kDuplicateDistance && std::fabs(s.y - refY) <= kDuplicateDistance) continue;
    refX = s.x;
    refY = s.y;
    EXTRACTED_STAR copy = s;
    copy.x *= f;
    copy.y *= f;
    out->push_back(copy);
    ++kept;
  }
  return true;
}

bool ExtractStarsForSolve(CImgData* image, ExtractedStarList* out, int factor) {
  if (image == nullptr || image->GetPixels() == nullptr) return false;
  return ExtractStarsForSolvePixels(image->GetPixels(), image->GetWidth(), image->GetHeight(), factor, out);
}
