// Star candidates from the detector layer.
#include "astrometry/star_candidates.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "compute/stack_row_ops.h"
#include "image/box_scan.h"
#include "platform/dispatch.h"

namespace {

constexpr int kPeakWindowRadius = 12;  // a candidate is the largest within 25 x 25
constexpr int kFlatWindowRadius = 3;
constexpr int kFlatPixelLimit = 5;
constexpr int kRefineBox = 7;

uint16_t CandidatePixelAt(const uint16_t* pixels, int width, int x, int y) {
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

constexpr int kPeakRowsPerBlock = 32;
constexpr size_t kCandidatesPerBatch = 256;

// Whether no detector value in the 25 x 25 box round (x, y), clipped to the image, exceeds v: each
// box row's maximum in turn (a loop the compiler vectorises), stopping at the first larger one.
bool IsLargestInBox(const CANDIDATE_IMAGES& im, int x, int y, uint16_t v) {
  const int c0 = std::max(x - kPeakWindowRadius, 0), c1 = std::min(x + kPeakWindowRadius, im.workWidth - 1);
  const int r0 = std::max(y - kPeakWindowRadius, 0), r1 = std::min(y + kPeakWindowRadius, im.workHeight - 1);
  for (int r = r0; r <= r1; ++r) {
    const uint16_t* row = im.detections + static_cast<size_t>(r) * static_cast<size_t>(im.workWidth);
    uint16_t highest = 0;
    for (int c = c0; c <= c1; ++c) highest = std::max(highest, row[c]);
    if (highest > v) return false;
  }
  return true;
}

// The peaks of rows [y0, y1) in row-major order. The detections are mostly zero.
void ListPeakRows(const CANDIDATE_IMAGES& im, int y0, int y1, std::vector<EXTRACTED_STAR>* peaks) {
  const int w = im.workWidth;
  for (int y = y0; y < y1; ++y) {
    const uint16_t* row = im.detections + static_cast<size_t>(y) * static_cast<size_t>(w);
    ForPixelsInRunsReaching(row, 0, w, 1, [&](int x) {
      const uint16_t v = row[x];
      if (v == 0 || !IsLargestInBox(im, x, y, v)) return;
      EXTRACTED_STAR star{};
      star.flux = v;
      star.peakX = x;
      star.peakY = y;
      peaks->push_back(star);
    });
  }
}

// Blocks of rows on the pool, joined in row order, so the stable sort sees the serial order.
std::vector<EXTRACTED_STAR> ListPeaks(const CANDIDATE_IMAGES& im) {
  const int blocks = (im.workHeight + kPeakRowsPerBlock - 1) / kPeakRowsPerBlock;
  std::vector<std::vector<EXTRACTED_STAR>> found(static_cast<size_t>(std::max(blocks, 0)));
  platform::ParallelFor(found.size(), 1, [&](size_t begin, size_t end) {
    for (size_t b = begin; b < end; ++b) {
      const int y0 = static_cast<int>(b) * kPeakRowsPerBlock;
      ListPeakRows(im, y0, std::min(y0 + kPeakRowsPerBlock, im.workHeight), &found[b]);
    }
  });
  std::vector<EXTRACTED_STAR> peaks;
  for (const auto& block : found) peaks.insert(peaks.end(), block.begin(), block.end());
  std::stable_sort(peaks.begin(), peaks.end(), [](const auto& a, const auto& b) { return a.flux > b.flux; });
  return peaks;
}

// What a candidate's tests give, independent of the other candidates.
struct CandidateTests {
  EXTRACTED_STAR star;
  bool flatFull = false, flatWork = false, refined = false;
};

CandidateTests TestCandidate(const CANDIDATE_IMAGES& im, double background, EXTRACTED_STAR star) {
  const bool binned = im.full != nullptr;
  CandidateTests t;
  star.refineX = star.peakX;
  star.refineY = star.peakY;
  star.psfFitted = 0;
  star.work1 = 0;
  t.flatFull = IsFlatTopped(im, background, star, true);
  t.flatWork = IsFlatTopped(im, background, star, false);
  if (!(t.flatFull && t.flatWork)) {
    const bool onWork = !binned || t.flatFull;
    t.refined = onWork ? RefineStarPosition(im.work, im.workWidth, im.workHeight, &star, 1)
                       : RefineStarPosition(im.full, im.fullWidth, im.fullHeight, &star, im.bin);
  }
  t.star = star;
  return t;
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
  int accepted = 0;
  std::vector<CandidateTests> tests;
  // The tests of each batch run on the pool; the choices, which depend on the stars accepted
  // before, are made in order.
  for (size_t first = 0; first < peaks.size() && accepted < maximum; first += kCandidatesPerBatch) {
    const size_t count = std::min(kCandidatesPerBatch, peaks.size() - first);
    tests.resize(count);
    platform::ParallelFor(count, 8, [&](size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) tests[i] = TestCandidate(im, background, peaks[first + i]);
    });
    for (size_t i = 0; i < count && accepted < maximum; ++i) {
      const CandidateTests& t = tests[i];
      if (t.flatFull && t.flatWork) continue;
      EXTRACTED_STAR star = t.star;
      if (t.refined) {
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
      star.refineX = (t.flatFull || t.flatWork) ? 1 : 0;
      out->push_back(star);
      ++accepted;
    }
  }
}
