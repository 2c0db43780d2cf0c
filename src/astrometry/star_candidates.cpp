// Star candidates from the detector layer.
#include "astrometry/star_candidates.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "image/box_scan.h"

namespace {

constexpr int kPeakWindowRadius = 12;  // a candidate is the largest within 25 x 25
constexpr int kFlatWindowRadius = 3;
constexpr int kFlatPixelLimit = 5;
constexpr int kRefineBox = 7;

uint16_t CandidatePixelAt(const uint16_t* pixels, int width, int x, int y) {
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

std::vector<EXTRACTED_STAR> ListPeaks(const CANDIDATE_IMAGES& im) {
  std::vector<EXTRACTED_STAR> peaks;
  for (int y = 0; y < im.workHeight; ++y) {
    for (int x = 0; x < im.workWidth; ++x) {
      const uint16_t v = CandidatePixelAt(im.detections, im.workWidth, x, y);
      if (v == 0) continue;
      bool largest = true;
      ForEachBoxPixel(im.detections, im.workWidth, im.workHeight, x, y, kPeakWindowRadius,
                      [&](int c, int r, uint16_t other) { largest = largest && ((c == x && r == y) || other <= v); });
      if (!largest) continue;
      EXTRACTED_STAR star{};
      star.flux = v;
      star.peakX = x;
      star.peakY = y;
      peaks.push_back(star);
    }
  }
  std::stable_sort(peaks.begin(), peaks.end(), [](const auto& a, const auto& b) { return a.flux > b.flux; });
  return peaks;
}

// The value at a working-image position, read from the full-resolution image when binned.
int ValueAtPosition(const CANDIDATE_IMAGES& im, double x, double y) {
  const bool binned = im.full != nullptr;
  const uint16_t* pixels = binned ? im.full : im.work;
  const int width = binned ? im.fullWidth : im.workWidth, height = binned ? im.fullHeight : im.workHeight;
  const double scale = binned ? im.bin : 1;
  const int px = static_cast<int>(x * scale), py = static_cast<int>(y * scale);
  if (px < 0 || py < 0 || px >= width || py >= height) return -1;
  return CandidatePixelAt(pixels, width, px, py);
}

}  // namespace

bool IsFlatTopped(const CANDIDATE_IMAGES& im, double background, const EXTRACTED_STAR& star, bool useFull) {
  const bool full = useFull && im.full != nullptr;
  const uint16_t* pixels = full ? im.full : im.work;
  const int width = full ? im.fullWidth : im.workWidth, height = full ? im.fullHeight : im.workHeight;
  int x = star.refineX * (full ? im.bin : 1), y = star.refineY * (full ? im.bin : 1);
  const int peak = ClimbToPeak(pixels, width, height, 1, &x, &y);
  if (peak < 0) return false;
  const double top = std::floor(0.9 * (peak - background));
  int count = 0;
  ForEachBoxPixel(pixels, width, height, x, y, kFlatWindowRadius, [&](int, int, uint16_t v) {
    if (std::floor(v - background) >= top) ++count;
  });
  return count > kFlatPixelLimit;
}

bool RefineStarPosition(const uint16_t* pixels, int width, int height, EXTRACTED_STAR* star, int scale) {
  star->x = star->refineX + 0.5;
  star->y = star->refineY + 0.5;
  int x = star->refineX * scale, y = star->refineY * scale;
  if (ClimbToPeak(pixels, width, height, 1, &x, &y) < 0) return false;
  STAR_MEASUREMENT m{};
  bool fitted = false;
  MeasureStarInBox(pixels, width, height, x, y, kRefineBox, &m, &fitted);
  if (!fitted) return false;
  star->x = m.x / scale;
  star->y = m.y / scale;
  return true;
}

bool CollectStarCandidates(const CANDIDATE_IMAGES& im, double background, int threshold, int maximum,
                           ExtractedStarList* out) {
  AcceptStarCandidates(im, ListPeaks(im), background, threshold, maximum, out);
  return true;
}

void AcceptStarCandidates(const CANDIDATE_IMAGES& im, const std::vector<EXTRACTED_STAR>& peaks, double background,
                          int threshold, int maximum, ExtractedStarList* out) {
  const bool binned = im.full != nullptr;
  int accepted = 0;
  for (EXTRACTED_STAR star : peaks) {
    if (accepted >= maximum) break;
    star.refineX = star.peakX;
    star.refineY = star.peakY;
    star.psfFitted = 0;
    star.work1 = 0;
    const bool flatFull = IsFlatTopped(im, background, star, true);
    const bool flatWork = IsFlatTopped(im, background, star, false);
    if (flatFull && flatWork) continue;

    const bool onWork = !binned || flatFull;
    const bool refined = onWork ? RefineStarPosition(im.work, im.workWidth, im.workHeight, &star, 1)
                                : RefineStarPosition(im.full, im.fullWidth, im.fullHeight, &star, im.bin);
    if (refined) {
      star.psfFitted = 1.0;
    } else {
      if (accepted > 0) continue;
      int px = star.refineX, py = star.refineY;
      ClimbToPeak(im.work, im.workWidth, im.workHeight, 1, &px, &py);
      if (!FitPeak5x5(im.work, im.workWidth, im.workHeight, px, py, &star.x, &star.y)) {
        star.x = px + 0.5;
        star.y = py + 0.5;
      }
    }
    if (ValueAtPosition(im, star.x, star.y) < threshold) continue;
    star.refineX = (flatFull || flatWork) ? 1 : 0;
    out->push_back(star);
    ++accepted;
  }
}
