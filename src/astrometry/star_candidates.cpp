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

// One non-zero detector value.
struct Detection {
  int x, y;
  uint16_t value;
};

// The non-zero detector values of rows [y0, y1) in row-major order: the values that reach 1 and
// a row of zeros, listed by vector passes (the detections are mostly zero).
void ListDetectionRows(const CANDIDATE_IMAGES& im, int y0, int y1, std::vector<Detection>* found) {
  const int w = im.workWidth;
  const std::vector<uint16_t> zeros(static_cast<size_t>(w), 0);
  std::vector<int> columns(static_cast<size_t>(w));
  for (int y = y0; y < y1; ++y) {
    const uint16_t* row = im.detections + static_cast<size_t>(y) * static_cast<size_t>(w);
    const int count = ListRowPeaks(row, zeros.data(), w, 1, columns.data());
    for (int k = 0; k < count; ++k) {
      const int x = columns[static_cast<size_t>(k)];
      found->push_back({x, y, row[x]});
    }
  }
}

// The non-zero detector values in row-major order, and where each row begins in that list.
struct DetectionRows {
  std::vector<Detection> all;
  std::vector<size_t> rowStart;  // workHeight + 1 entries
};

// For each detection of row y, whether no detector value in the 25 x 25 box round it, clipped to
// the image, exceeds its value: only the few non-zero values of the box's rows can. The row's
// detections come in column order, so each box row's first candidate only moves right.
void MarkLargestInRow(const DetectionRows& rows, int height, int y, std::vector<char>* largest) {
  const int r0 = std::max(y - kPeakWindowRadius, 0), r1 = std::min(y + kPeakWindowRadius, height - 1);
  size_t cursor[2 * kPeakWindowRadius + 1];
  for (int r = r0; r <= r1; ++r) cursor[r - r0] = rows.rowStart[static_cast<size_t>(r)];
  for (size_t i = rows.rowStart[static_cast<size_t>(y)]; i < rows.rowStart[static_cast<size_t>(y) + 1]; ++i) {
    const Detection& d = rows.all[i];
    bool isLargest = true;
    for (int r = r0; r <= r1 && isLargest; ++r) {
      const size_t end = rows.rowStart[static_cast<size_t>(r) + 1];
      size_t& k = cursor[r - r0];
      while (k < end && rows.all[k].x < d.x - kPeakWindowRadius) ++k;
      for (size_t e = k; e < end && rows.all[e].x <= d.x + kPeakWindowRadius; ++e) {
        if (rows.all[e].value > d.value) {
          isLargest = false;
          break;
        }
      }
    }
    (*largest)[i] = isLargest;
  }
}

// What a candidate's tests give, independent of the other candidates.
struct CandidateTests {
  EXTRACTED_STAR star;
  bool flatFull = false, flatWork = false, refined = false;
  bool belowThreshold = false;  // no pixel the position can reach holds the threshold
};

// Whether every working-image pixel within kReachRadius of the peak climbed to from (x, y) lies
// below the threshold, at bin factor 1. The refinement starts at the 7 x 7 centroid round that
// peak and moves at most a pixel in each of its 10 steps, and the 5 x 5 fit stays within 3
// pixels, so the pixel at any position either gives lies within 13 pixels of the peak: such a
// candidate is rejected whatever its fit gives, and need not be fitted.
constexpr int kReachRadius = 14;
bool ReachesOnlyBelow(const CANDIDATE_IMAGES& im, int x, int y, int threshold) {
  if (im.full != nullptr) return false;
  const int peak = ClimbToPeak(im.work, im.workWidth, im.workHeight, 1, &x, &y);
  if (peak < 0 || peak >= threshold) return false;
  const int c0 = std::max(x - kReachRadius, 0), c1 = std::min(x + kReachRadius, im.workWidth - 1);
  const int r0 = std::max(y - kReachRadius, 0), r1 = std::min(y + kReachRadius, im.workHeight - 1);
  for (int r = r0; r <= r1; ++r) {
    const uint16_t* row = im.work + static_cast<size_t>(r) * static_cast<size_t>(im.workWidth) + c0;
    if (RowMaximum(row, c1 - c0 + 1) >= threshold) return false;
  }
  return true;
}

CandidateTests TestCandidate(const CANDIDATE_IMAGES& im, double background, int threshold, EXTRACTED_STAR star) {
  const bool binned = im.full != nullptr;
  CandidateTests t;
  star.refineX = star.peakX;
  star.refineY = star.peakY;
  star.psfFitted = 0;
  star.work1 = 0;
  t.flatFull = IsFlatTopped(im, background, star, true);
  // Unbinned, both tests look at the same image.
  t.flatWork = binned ? IsFlatTopped(im, background, star, false) : t.flatFull;
  if (!(t.flatFull && t.flatWork)) {
    t.belowThreshold = ReachesOnlyBelow(im, star.refineX, star.refineY, threshold);
    const bool onWork = !binned || t.flatFull;
    if (!t.belowThreshold) {
      t.refined = onWork ? RefineStarPosition(im.work, im.workWidth, im.workHeight, &star, 1)
                         : RefineStarPosition(im.full, im.fullWidth, im.fullHeight, &star, im.bin);
    }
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

// Blocks of rows run on the pool and are joined in row order.
std::vector<EXTRACTED_STAR> ListDetectorPeaks(const CANDIDATE_IMAGES& im) {
  const int blocks = (im.workHeight + kPeakRowsPerBlock - 1) / kPeakRowsPerBlock;
  std::vector<std::vector<Detection>> found(static_cast<size_t>(std::max(blocks, 0)));
  platform::ParallelFor(found.size(), 1, [&](size_t begin, size_t end) {
    for (size_t b = begin; b < end; ++b) {
      const int y0 = static_cast<int>(b) * kPeakRowsPerBlock;
      ListDetectionRows(im, y0, std::min(y0 + kPeakRowsPerBlock, im.workHeight), &found[b]);
    }
  });
  DetectionRows rows;
  for (const auto& block : found) rows.all.insert(rows.all.end(), block.begin(), block.end());
  rows.rowStart.assign(static_cast<size_t>(std::max(im.workHeight, 0)) + 1, 0);
  for (const Detection& d : rows.all) ++rows.rowStart[static_cast<size_t>(d.y) + 1];
  for (size_t r = 1; r < rows.rowStart.size(); ++r) rows.rowStart[r] += rows.rowStart[r - 1];

  std::vector<char> largest(rows.all.size(), 0);
  platform::ParallelFor(static_cast<size_t>(std::max(im.workHeight, 0)), kPeakRowsPerBlock,
                        [&](size_t begin, size_t end) {
                          for (size_t y = begin; y < end; ++y) {
                            MarkLargestInRow(rows, im.workHeight, static_cast<int>(y), &largest);
                          }
                        });
  std::vector<EXTRACTED_STAR> peaks;
  for (size_t i = 0; i < rows.all.size(); ++i) {
    if (!largest[i]) continue;
    EXTRACTED_STAR star{};
    star.flux = rows.all[i].value;
    star.peakX = rows.all[i].x;
    star.peakY = rows.all[i].y;
    peaks.push_back(star);
  }
  std::stable_sort(peaks.begin(), peaks.end(), [](const auto& a, const auto& b) { return a.flux > b.flux; });
  return peaks;
}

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
  AcceptStarCandidates(im, ListDetectorPeaks(im), background, threshold, maximum, out);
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
      for (size_t i = begin; i < end; ++i) tests[i] = TestCandidate(im, background, threshold, peaks[first + i]);
    });
    for (size_t i = 0; i < count && accepted < maximum; ++i) {
      const CandidateTests& t = tests[i];
      if ((t.flatFull && t.flatWork) || t.belowThreshold) continue;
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
