// Random-sample image statistics and box scans.
#include "image/image_sampling.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "image/box_scan.h"
#include "image/value_list_stats.h"

namespace {

// Estimates levels and noise of 16-bit images from random pixels instead of full scans, and
// computes statistics over square boxes. The samplers draw positions through shared helpers,
// collect the usable values and reduce them by order statistics, or by a mean and deviation after
// outliers are cut. Outputs get their fallback values before the checks, so an early return still
// leaves them defined. The random source is passed in, which makes results repeatable for a
// repeatable source as long as the number and order of draws stay the same.
constexpr int kMedianDraws = 16384;
constexpr int kMeanSigmaDraws = 512;
constexpr int kDrawsPerBackgroundValue = 11;
constexpr int kMaxPercentileDraws = 262144;
constexpr int kExceedanceTrials = 262144;
constexpr int kBoxStatsDraws = 512;

bool ValidSize(int width, int height) { return width >= 1 && height >= 1; }

size_t DrawImageIndex(const RandomSource& random, int width, int height) {
  // Column and row are drawn in separate statements because the order of two calls inside one
  // expression is not fixed in C++, and a swapped order would pick other pixels. Column 3 and row
  // 2 at width 100 give index 203.
  const int column = DrawBelow(random, width);
  const int row = DrawBelow(random, height);
  return static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column);
}

// The first of up to 11 random pixels whose value is above 1, else the eleventh value.
uint16_t DrawBackgroundValue(const uint16_t* pixels, int width, int height, const RandomSource& random) {
  uint16_t value = 0;
  for (int draw = 0; draw < kDrawsPerBackgroundValue; ++draw) {
    value = pixels[DrawImageIndex(random, width, height)];
    // Up to ten draws of 0 or 1 are passed over; an empty region can still return 0 or 1 through
    // the eleventh.
    if (value > 1) break;
  }
  return value;
}

// One random position of the box (both draws made first); false when it lies outside the image.
bool DrawBoxPixel(const uint16_t* pixels, int width, int height, int x, int y, int radius,
                  const RandomSource& random, uint16_t* value) {
  // The span is computed in 64 bits so that doubling a large radius cannot overflow.
  const unsigned long long span = 2ULL * static_cast<unsigned long long>(radius) + 1;
  // The cast to unsigned keeps the remainder from going negative. With x = 10 and radius 2 the
  // span is 5, and a raw draw of 13 gives 10 - 2 + 3 = 11.
  const long long column = static_cast<long long>(x) - radius +
                           static_cast<long long>(static_cast<unsigned>(random()) % span);
  const long long row = static_cast<long long>(y) - radius +
                        static_cast<long long>(static_cast<unsigned>(random()) % span);
  // An outside position is dropped, not redrawn, so a box over the image edge yields fewer values
  // than draws.
  if (column < 0 || column >= width || row < 0 || row >= height) return false;
  *value = pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
  return true;
}

// Index int(fraction × count), or -1 when it falls outside 0..count-1.
int FractionIndex(double fraction, int count) {
  const double position = fraction * count;
  // The negated test also rejects a NaN fraction. A fraction of 1 lands exactly on count and gives
  // -1, not the last element.
  if (!(position >= 0) || position >= count) return -1;
  return static_cast<int>(position);
}

// Mean and sd, in single precision, of the values inside the quartile fences of the buffer
// (reordered); sd 0 gives 1, no inlier gives mean 0 and sd 1.
void FencedMeanSigmaFloat(float* buffer, int count, double* mean, double* sigma) {
  *mean = 0;
  *sigma = 1;
  if (count < 1) return;
  // Both selections reorder the buffer in place; the loops below do not depend on its order. For
  // 512 values the quartiles are at indices 128 and 384.
  const float q1 = QuickSelectFloat(buffer, count, static_cast<int>(0.25 * count));
  const float q3 = QuickSelectFloat(buffer, count, static_cast<int>(0.75 * count));
  const float iqr = q3 - q1;
  // Quartiles of 100 and 120 give fences at 40 and 180, so a bright star at 5000 does not enter
  // the mean.
  const float low = q1 - 3.0f * iqr;
  const float high = q3 + 3.0f * iqr;
  float sum = 0;
  int inside = 0;
  for (int i = 0; i < count; ++i) {
    if (buffer[i] >= low && buffer[i] <= high) {
      sum += buffer[i];
      ++inside;
    }
  }
  if (inside == 0) return;
  const float m = sum / static_cast<float>(inside);
  float squares = 0;
  for (int i = 0; i < count; ++i) {
    if (buffer[i] >= low && buffer[i] <= high) squares += (buffer[i] - m) * (buffer[i] - m);
  }
  // The divisor is one less than the number of inliers, except for a single inlier, where it stays
  // 1 to avoid dividing by zero. The resulting deviation of 0 is then reported as 1.
  const float sd = std::sqrt(squares / static_cast<float>(inside > 1 ? inside - 1 : inside));
  *mean = m;
  *sigma = sd == 0.0f ? 1.0 : sd;
}

}  // namespace

void SampleBackgroundMedian(const uint16_t* pixels, int width, int height, double* median,
                            const RandomSource& random) {
  *median = 0;
  if (!ValidSize(width, height)) return;
  std::vector<uint16_t> kept;
  kept.reserve(kMedianDraws);
  for (int draw = 0; draw < kMedianDraws; ++draw) {
    const uint16_t v = pixels[DrawImageIndex(random, width, height)];
    if (v >= 2) kept.push_back(v);
  }
  // Two values are averaged, but from three on the element at m / 2 is taken, so an even count
  // gives the upper middle one: index 2 of 4.
  const int m = static_cast<int>(kept.size());
  if (m == 1) {
    *median = kept[0];
  } else if (m == 2) {
    *median = (kept[0] + kept[1]) / 2.0;
  } else if (m >= 3) {
    *median = QuickSelectUShort(kept.data(), m, m / 2);
  }
}

void SampleBackgroundMeanSigma(const uint16_t* pixels, int width, int height, double* mean,
                               double* sigma, const RandomSource& random) {
  *mean = 0;
  *sigma = 1;
  if (!ValidSize(width, height)) return;
  ValueList values;
  values.reserve(kMeanSigmaDraws);
  for (int i = 0; i < kMeanSigmaDraws; ++i) values.push_back(DrawBackgroundValue(pixels, width, height, random));
  // Clipping has to precede the mean, since a few star pixels among 512 values would raise both
  // mean and deviation.
  ClipOutliersIQR(values);
  ListMeanStdDev(values, mean, sigma, true);
  if (*sigma == 0) *sigma = 1;
}

void SampleImageMeanSigma(const uint16_t* pixels, int width, int height, float* buffer, int n,
                          double* mean, double* sigma, const RandomSource& random) {
  *mean = 0;
  *sigma = 1;
  if (!ValidSize(width, height) || n < 1) return;
  // The caller's buffer needs room for n floats, and its contents are reordered afterwards.
  for (int i = 0; i < n; ++i) buffer[i] = DrawBackgroundValue(pixels, width, height, random);
  FencedMeanSigmaFloat(buffer, n, mean, sigma);
}

void SampleImagePercentiles(const uint16_t* pixels, int width, int height, int n, double* atFraction,
                            double* median, double fraction, double* p75, const RandomSource& random) {
  *atFraction = *median = *p75 = 0;
  if (!ValidSize(width, height)) return;
  const int draws = (n >= 1 && n <= kMaxPercentileDraws) ? n : kMaxPercentileDraws;
  std::vector<uint16_t> kept;
  kept.reserve(draws);
  for (int draw = 0; draw < draws; ++draw) {
    const uint16_t v = pixels[DrawImageIndex(random, width, height)];
    if (v >= 2) kept.push_back(v);
  }
  std::sort(kept.begin(), kept.end());
  const int m = static_cast<int>(kept.size());
  auto valueAt = [&](double f, double* out) {
    // For 1000 kept values, fraction 0.75 reads index 750. An index of -1, as when nothing was
    // kept, leaves the output at 0.
    const int k = FractionIndex(f, m);
    if (k >= 0) *out = kept[k];
  };
  valueAt(fraction, atFraction);
  valueAt(0.5, median);
  valueAt(0.75, p75);
}

void SampleExceedanceCounts(const uint16_t* stack, int width, int height, const uint16_t* level,
                            const uint16_t* noise, int frameCount, int32_t* counts, int bins,
                            double* sampled, const RandomSource& random) {
  *sampled = 0;
  if (bins < 1) return;
  std::fill(counts, counts + bins, 0);
  if (!ValidSize(width, height) || frameCount < 1) return;
  const size_t frameSize = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (int trial = 0; trial < kExceedanceTrials; ++trial) {
    const size_t i = DrawImageIndex(random, width, height);
    const double l = level[i];
    // An empty position is skipped before a frame is drawn, so such a trial uses two draws and the
    // others three.
    if (l < 2) continue;
    *sampled += 1;
    const size_t frame = static_cast<size_t>(DrawBelow(random, frameCount));
    const double v = stack[frame * frameSize + i];
    const double s = noise[i];
    for (int k = 0; k < bins; ++k) {
      // The threshold does not fall as k grows, so the first miss ends the loop and the counts are
      // cumulative. With level 100, noise 10 and 6 bins the steps are 100, 105, 110, 115 and so
      // on; a value of 112 counts in bins 0, 1 and 2.
      if (!(v >= l + (static_cast<double>(k) / bins) * 3 * s)) break;
      ++counts[k];
    }
  }
}

void SampleBoxStats(const uint16_t* pixels, int width, int height, int x, int y, int radius, double* q1,
                    double* median, double* q3, double* mean, double* sd, const RandomSource& random) {
  *q1 = *median = *q3 = *mean = *sd = 0;
  if (radius < 0) return;
  ValueList values;
  for (int draw = 0; draw < kBoxStatsDraws; ++draw) {
    uint16_t v = 0;
    if (DrawBoxPixel(pixels, width, height, x, y, radius, random, &v)) values.push_back(v);
  }
  const int m = static_cast<int>(values.size());
  if (m == 0) return;
  ListMeanStdDev(values, mean, sd, true);
  *q1 = QuickSelectDouble(values.data(), m, static_cast<int>(0.25 * m));
  *median = QuickSelectDouble(values.data(), m, static_cast<int>(0.5 * m));
  *q3 = QuickSelectDouble(values.data(), m, static_cast<int>(0.75 * m));
}

void SampleBoxMeanSigma(const uint16_t* pixels, int width, int height, int x, int y, int radius,
                        float* buffer, int n, double* mean, double* sigma, const RandomSource& random) {
  *mean = 0;
  *sigma = 0;
  if (n <= 0 || radius < 0) return;
  int kept = 0;
  for (int draw = 0; draw < n; ++draw) {
    uint16_t v = 0;
    if (DrawBoxPixel(pixels, width, height, x, y, radius, random, &v)) buffer[kept++] = v;
  }
  // Sigma stays 0 here, which marks too few values: FencedMeanSigmaFloat reports a flat box as 1.
  if (kept < 3) return;
  FencedMeanSigmaFloat(buffer, kept, mean, sigma);
}

void SampleBackgroundStats(const uint16_t* pixels, int width, int height, float* buffer, int n, int halfSize, int x,
                           int y, double* mean, double* sigma, const RandomSource& random) {
  SampleBoxMeanSigma(pixels, width, height, x, y, halfSize, buffer, n, mean, sigma, random);
}

void FindPeakInBox(const uint16_t* pixels, int width, int height, int x, int y, int radius, int* outX,
                   int* outY, uint16_t* value) {
  *outX = x;
  *outY = y;
  *value = 0;
  ForEachBoxPixel(pixels, width, height, x, y, radius, [&](int c, int r, uint16_t v) {
    if (v > *value) *outX = c, *outY = r, *value = v;
  });
}

void FindSecondPeakInBox(const uint16_t* pixels, int width, int height, int x, int y, int radius,
                         int* outX, int* outY, uint16_t* value) {
  struct Peak {
    int x, y;
    uint16_t v;
  };
  Peak best{x, y, 0}, second{x, y, 0};
  ForEachBoxPixel(pixels, width, height, x, y, radius, [&](int c, int r, uint16_t v) {
    // On equal values the later pixel becomes best and pushes the earlier one into second. The old
    // best must be copied before it is overwritten. Values 5, 9, 9, 7 end with the first 9 as
    // second.
    if (v >= best.v) {
      second = best;
      best = {c, r, v};
    } else if (v >= second.v) {
      second = {c, r, v};
    }
  });
  *outX = second.x;
  *outY = second.y;
  *value = second.v;
}

int CountPixelsAtLeastInBox(const uint16_t* pixels, int width, int height, int x, int y, int radius,
                            int threshold) {
  int count = 0;
  ForEachBoxPixel(pixels, width, height, x, y, radius, [&](int, int, uint16_t v) {
    // The comparison is made in int, so a threshold of 0 or less counts each in-image pixel and
    // one above 65535 counts none.
    if (v >= threshold) ++count;
  });
  return count;
}

void BoxPercentiles(const uint16_t* pixels, int width, int height, int x, int y, int radius,
                    double lowFraction, double highFraction, uint16_t* low, uint16_t* high) {
  *low = *high = 0;
  std::vector<uint16_t> values;
  ForEachBoxPixel(pixels, width, height, x, y, radius, [&](int, int, uint16_t v) { values.push_back(v); });
  const int m = static_cast<int>(values.size());
  if (m == 0) return;
  *low = QuickSelectUShort(values.data(), m, FractionIndex(lowFraction, m));
  *high = QuickSelectUShort(values.data(), m, FractionIndex(highFraction, m));
}

double StretchGain(double fraction) { return 4.0 * std::pow(2.0 * fraction, 7); }

double BoxPercentile10(const uint16_t* pixels, int width, int height, int x, int y, int xMin, int yMin, int xMax,
                       int yMax, int radius, double* value) {
  *value = 0;
  if (pixels == nullptr || radius < 0) return 0;
  // The right and bottom limits are exclusive: x = 10 with radius 2 covers columns 8 to 12, with
  // right at 13.
  const int left = std::max({x - radius, xMin, 0}), right = std::min({x + radius + 1, xMax, width});
  const int top = std::max({y - radius, yMin, 0}), bottom = std::min({y + radius + 1, yMax, height});
  std::vector<uint16_t> box;
  for (int j = top; j < bottom; ++j) {
    const uint16_t* row = pixels + static_cast<size_t>(j) * static_cast<size_t>(width);
    // When the box lies outside the window, right can be below left; the maximum then makes the
    // range empty instead of reversed.
    box.insert(box.end(), row + std::max(left, 0), row + std::max(right, left));
  }
  if (box.size() <= 2) return 0;
  // For a full 5 × 5 box, 2.5 is cut to 2, the third smallest value. nth_element puts it in place
  // without sorting the rest.
  const size_t at = static_cast<size_t>(0.1 * static_cast<double>(box.size()));
  std::nth_element(box.begin(), box.begin() + static_cast<std::ptrdiff_t>(at), box.end());
  *value = box[at];
  return *value;
}
