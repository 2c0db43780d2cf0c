// Measurements on track stamps for the grading.
#include "tracking/stamp_measures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "image/image_sampling.h"
#include "image/sky_ring.h"
#include "image/value_list_stats.h"

namespace {

// Turns the pixels of small stamps into numbers for grading a track: brightness against the sky,
// competing peaks, clutter, width and evenness of motion. StampSignal, StampPeakRatio and
// StampPeakDominance take image coordinates and shift them by the stamp's position and radius, so
// that position falls on pixel (radius, radius). StampClutter and StampProfileWidth work on a bare
// row-major buffer and measure around its middle. MeasureThirdsMotion fills a record from three
// stamps, and ChooseThirds picks between two such records.
constexpr int kPeakRatioAperture = 4;  // sky ring from aperture + 2 to aperture + 17 pixels
constexpr int kClutterHalfBox = 6;     // 13 x 13 box for the blob threshold
constexpr int kClutterRank = 10;       // threshold: the tenth-largest pixel of that box
constexpr double kCentralBlobDistance = 6;
constexpr int kWidthHalfBox = 5;       // 11 x 11 box, pixels at most 5 from the peak
constexpr int kWidthTrials = 250;      // sigma 0.1 .. 25.0 pixels
constexpr double kSigmaToFwhm = 2.35482;
constexpr double kMinThirdsDistance = 7;

// Whole-pixel part of a coordinate, held to a range where the conversion is defined.
int Truncate(double v) {
  // The negated comparison also catches NaN, which fails every ordered comparison; converting NaN
  // or an out-of-range double to int is undefined.
  if (!(v > -1e9)) return -1000000000;
  if (v > 1e9) return 1000000000;
  // The cast drops the fraction toward zero: 12.9 gives 12 and -0.9 gives 0.
  return static_cast<int>(v);
}

bool IsCentroid(double x, double y) { return x > kNoStampCentroid && y > kNoStampCentroid; }

bool Inside(int x, int y, int width, int height) { return x >= 0 && x < width && y >= 0 && y < height; }

uint16_t PixelAt(const uint16_t* pixels, int width, int x, int y) {
  // There is no bounds check here; callers keep (x, y) inside the image.
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

}  // namespace

double ComputeStampSignalToNoise(const uint16_t* pixels, int width, int height, bool refine, bool quadrant,
                                 double aperture, double x, double y, bool skipZero, bool secondPeak) {
  int ix = Truncate(x), iy = Truncate(y);
  if (refine) {
    uint16_t value = 0;
    // The found position replaces (ix, iy), so the peak search and the sky ring below are both
    // centred on it.
    FindPeakInBox(pixels, width, height, ix, iy, 2, &ix, &iy, &value);
  }
  int px = 0, py = 0;
  uint16_t peak = 0;
  if (secondPeak) {
    FindSecondPeakInBox(pixels, width, height, ix, iy, 2, &px, &py, &peak);
  } else {
    FindPeakInBox(pixels, width, height, ix, iy, 2, &px, &py, &peak);
  }
  const int r = static_cast<int>(aperture);
  SKY_RING_OPTIONS options;
  options.bExclude = skipZero;
  options.bQuads = quadrant;
  options.nQuadChoice = 0;
  ValueList sky;
  CollectAnnulusPixels(pixels, width, height, ix, iy, r + 2, r + 17, &sky, options);
  ClipOutliersIQR(sky);
  double m = 0, s = 0;
  ListMeanStdDev(sky, &m, &s, true);
  // The sky band runs from m - 2s, held at 0, to m + 2s. With m 100 and s 10, low is 80 and range
  // 40, so a peak of 200 gives 3.
  const double low = std::max(0.0, m - 2 * s);
  const double range = (m + 2 * s) - low;
  // A sky without spread has range 0; the result is then the plain excess over low, not a ratio.
  return range > 0 ? (peak - low) / range : peak - low;
}

double StampSignal(const TRACK_STAMP_SET& set, const TRACK_STAMP& stamp, double x, double y) {
  if (!IsCentroid(x, y)) return 0;
  const int size = set.Size(), r = set.radius;
  // For example, x 105.7 on a stamp at 100 with radius 12 gives column 17.
  const int cx = Truncate(x) - stamp.x + r;
  const int cy = Truncate(y) - stamp.y + r;
  double sum = 0;
  for (int j = cy - 1; j <= cy + 1; ++j) {
    for (int i = cx - 1; i <= cx + 1; ++i) {
      if (Inside(i, j, size, size)) sum += PixelAt(stamp.pixels.data(), size, i, j);
    }
  }
  // The divisor stays 9 at the stamp's edge, so pixels off the stamp count as zero: a corner with
  // four pixels of 900 gives 400.
  return sum / 9.0;
}

double StampPeakRatio(const TRACK_STAMP_SET& set, const TRACK_STAMP& stamp, double x, double y) {
  const int size = set.Size(), r = set.radius;
  // With refine off the ring stays centred on the given position, and with secondPeak on the
  // second peak is what gets compared with the sky.
  return ComputeStampSignalToNoise(stamp.pixels.data(), size, size, false, true, kPeakRatioAperture,
                                   x - stamp.x + r, y - stamp.y + r, true, true);
}

int StampPeakDominance(const TRACK_STAMP_SET& set, const TRACK_STAMP& stamp, double x, double y) {
  const int size = set.Size(), r = set.radius;
  const uint16_t* pixels = stamp.pixels.data();
  const int cx = Truncate(x - stamp.x + r), cy = Truncate(y - stamp.y + r);
  // Starting at -1 lets a pixel of value 0 qualify, so best stays negative only when the whole 3 x
  // 3 box lies off the stamp.
  int peakX = -1, peakY = -1, best = -1;
  for (int i = cx - 1; i <= cx + 1; ++i) {  // by column, then row; the last of equal values wins
    for (int j = cy - 1; j <= cy + 1; ++j) {
      if (!Inside(i, j, size, size) || PixelAt(pixels, size, i, j) < best) continue;
      best = PixelAt(pixels, size, i, j);
      peakX = i;
      peakY = j;
    }
  }
  if (best < 0) return 0;
  int brighter = 0;
  // Counts strictly brighter pixels in the 5 x 5 box around the peak. With a peak of 500, a 520
  // two pixels away counts and another 500 does not.
  for (int j = peakY - 2; j <= peakY + 2; ++j) {
    for (int i = peakX - 2; i <= peakX + 2; ++i) {
      if (Inside(i, j, size, size) && PixelAt(pixels, size, i, j) > best) ++brighter;
    }
  }
  return brighter;
}

namespace {

struct Blob {
  int count = 0;
  bool central = false;
};

uint16_t ClutterThreshold(const uint16_t* pixels, int width, int height) {
  std::vector<uint16_t> box;
  const int cx = width / 2, cy = height / 2;
  for (int j = cy - kClutterHalfBox; j <= cy + kClutterHalfBox; ++j) {
    for (int i = cx - kClutterHalfBox; i <= cx + kClutterHalfBox; ++i) {
      if (Inside(i, j, width, height)) box.push_back(PixelAt(pixels, width, i, j));
    }
  }
  if (box.empty()) return 0;
  std::sort(box.begin(), box.end());
  const size_t e = box.size();
  // A full box has 169 sorted values, so index 159 is the tenth largest. With fewer than ten
  // values the smallest is used, which avoids wrapping the unsigned subtraction.
  return box[e < kClutterRank ? 0 : e - kClutterRank];
}

// The 8-connected region of pixels >= threshold that holds (x, y), marked in `seen`.
Blob GrowBlob(const uint16_t* pixels, int width, int height, uint16_t threshold, int x, int y,
              std::vector<uint8_t>& seen, std::vector<std::pair<int, int>>& stack) {
  Blob blob;
  double sumX = 0, sumY = 0;
  stack.clear();
  stack.emplace_back(x, y);
  seen[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 1;
  while (!stack.empty()) {
    const auto [px, py] = stack.back();
    stack.pop_back();
    ++blob.count;
    sumX += px;
    sumY += py;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = px + dx, ny = py + dy;
        if (!Inside(nx, ny, width, height)) continue;
        const size_t i = static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx);
        if (seen[i] || pixels[i] < threshold) continue;
        // Marked when pushed, not when popped, so a pixel reached from several neighbours is
        // stacked and counted once.
        seen[i] = 1;
        stack.emplace_back(nx, ny);
      }
    }
  }
  // The centre is the plain mean of the positions, not weighted by brightness, rounded to a pixel:
  // columns 10 and 11 give 11. The count is at least 1 because the starting pixel is counted.
  const int cx = std::clamp(static_cast<int>(sumX / blob.count + 0.5), 0, width - 1);
  const int cy = std::clamp(static_cast<int>(sumY / blob.count + 0.5), 0, height - 1);
  // The limit is inclusive. On a 25 x 25 stamp the middle is (12, 12), so a blob at (18, 12) is
  // central and one at (18, 13) is not.
  blob.central = std::hypot(cx - width / 2, cy - height / 2) <= kCentralBlobDistance;
  return blob;
}

}  // namespace

int StampClutter(const uint16_t* pixels, int width, int height) {
  // Must precede the allocation, where a negative size would become a huge unsigned one.
  if (width <= 0 || height <= 0) return 0;
  const uint16_t threshold = ClutterThreshold(pixels, width, height);
  std::vector<uint8_t> seen(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  std::vector<std::pair<int, int>> stack;
  std::vector<Blob> blobs;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      // The threshold comes from the middle box but applies to the whole stamp. A stamp of equal
      // pixels forms one central blob and scores 0.
      if (seen[i] || pixels[i] < threshold) continue;
      const Blob blob = GrowBlob(pixels, width, height, threshold, x, y, seen, stack);
      // Single pixels are dropped, so they neither count as clutter nor serve as the central blob.
      if (blob.count > 1) blobs.push_back(blob);
    }
  }
  // Largest first, so the search below stops at the largest central blob.
  std::stable_sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.count > b.count; });
  int central = 0;
  for (const Blob& blob : blobs) {
    if (blob.central) {
      central = blob.count;
      break;
    }
  }
  // Counts off-centre blobs at least as large as the central one: a central 20 with others of 30,
  // 20 and 5 gives 2. Without a central blob the limit is 0 and all listed blobs count.
  return static_cast<int>(
      std::count_if(blobs.begin(), blobs.end(), [&](const Blob& b) { return !b.central && b.count >= central; }));
}

namespace {

// Median of the two outermost rows and columns, zero pixels left out.
double BorderBackground(const uint16_t* pixels, int width, int height) {
  ValueList ring;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool border = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
      const uint16_t v = PixelAt(pixels, width, x, y);
      if (border && v != 0) ring.push_back(v);
    }
  }
  double median = 0;
  ListPercentile(ring, &median, 0.5);
  return median;
}

}  // namespace

double StampProfileWidth(const uint16_t* pixels, int width, int height, double pixelScale) {
  if (width <= 0 || height <= 0) return 0;
  const double background = BorderBackground(pixels, width, height);
  int px = 0, py = 0;
  uint16_t peak = 0;
  FindPeakInBox(pixels, width, height, width / 2, height / 2, 2, &px, &py, &peak);
  // At least 1, so the model keeps a bump even when the peak does not rise above the background.
  const double amplitude = std::max(1.0, peak - background);
  double bestSigma = 0, bestSum = 0;
  // A plain grid search: each sigma is scored by its summed squared residuals against a round
  // Gaussian whose height and centre stay fixed.
  for (int trial = 1; trial <= kWidthTrials; ++trial) {
    const double sigma = trial * 0.1;
    double sum = 0;
    for (int y = py - kWidthHalfBox; y <= py + kWidthHalfBox; ++y) {
      for (int x = px - kWidthHalfBox; x <= px + kWidthHalfBox; ++x) {
        const double d2 = static_cast<double>(x - px) * (x - px) + static_cast<double>(y - py) * (y - py);
        // Trims the box to a disc: offset (3, 4) has d2 25 and is kept, (4, 4) has 32 and is not.
        if (!Inside(x, y, width, height) || d2 > kWidthHalfBox * kWidthHalfBox) continue;
        const double model = background + amplitude * std::exp(-d2 / (2 * sigma * sigma));
        const double residual = PixelAt(pixels, width, x, y) - model;
        sum += residual * residual;
      }
    }
    // The first trial sets the starting sum; after that only a strictly smaller sum wins, so ties
    // keep the narrower sigma.
    if (trial == 1 || sum < bestSum) {
      bestSum = sum;
      bestSigma = sigma;
    }
  }
  // A sigma of 1.5 pixels at a pixelScale of 2 gives about 7.06.
  return kSigmaToFwhm * bestSigma * pixelScale;
}

ThirdsMotion MeasureThirdsMotion(const TRACK_STAMP_SET& set, int firstSlot, const double t[3]) {
  ThirdsMotion m;
  for (int i = 0; i < 3; ++i) {
    // One invalid stamp ends the measurement before any field is set. The index is unchecked, so
    // firstSlot + 2 must lie within set.stamps.
    if (!set.stamps[static_cast<size_t>(firstSlot + i)].valid) return m;
  }
  for (int i = 0; i < 3; ++i) MeasureStampCentroid(set, set.stamps[static_cast<size_t>(firstSlot + i)], &m.x[i], &m.y[i]);
  m.measurable = true;
  const double dt01 = t[1] - t[0], dt12 = t[2] - t[1];
  // An interval that is zero or negative gives velocity 0 instead of a division.
  const double vaX = dt01 > 0 ? (m.x[1] - m.x[0]) / dt01 : 0, vaY = dt01 > 0 ? (m.y[1] - m.y[0]) / dt01 : 0;
  const double vbX = dt12 > 0 ? (m.x[2] - m.x[1]) / dt12 : 0, vbY = dt12 > 0 ? (m.y[2] - m.y[1]) / dt12 : 0;
  // The longer interval supplies the velocity, and the point outside it is predicted from the
  // middle one. With t 0, 10, 14 and x 0, 20, 30 on one row, the velocity is 2, the prediction 28
  // and the deviation 2.
  if (std::fabs(dt01) > std::fabs(dt12)) {
    m.deviation = std::hypot(m.x[2] - (m.x[1] + dt12 * vaX), m.y[2] - (m.y[1] + dt12 * vaY));
  } else {
    // Equal intervals also come here and predict the first point backwards from the middle one.
    m.deviation = std::hypot(m.x[0] - (m.x[1] - dt01 * vbX), m.y[0] - (m.y[1] - dt01 * vbY));
  }
  m.distance = std::hypot(m.x[2] - m.x[0], m.y[2] - m.y[0]);
  return m;
}

// Returns a reference to one of its arguments, so the result must not outlive them.
const ThirdsMotion& ChooseThirds(const ThirdsMotion& normalized, const ThirdsMotion& raw) {
  // Normalized wins only when the raw motion spans at least 7 and deviates more. At distance 8
  // with deviations of 3 raw and 1 normalized it is chosen; at distance 6 raw stays.
  return raw.distance >= kMinThirdsDistance && raw.deviation > normalized.deviation ? normalized : raw;
}
