// Scatter score of the frames along a motion.
#include "tracking/motion_score.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

// Samples one pixel per frame along a motion, turns each into its distance from the local median
// as a percentage of the local spread, and measures how widely the samples left by a trim scatter.
// For 4 to 10 frames the three trim numbers add up to the frame count, so a single skipped frame
// already makes the score 0: with 8 frames, 2 + 3 samples are dropped and 3 must remain. Above 10
// frames 11 samples are enough, and below 4 the six to drop leave nothing.
ScoreTrim ScoreTrimFor(int frames) {
  switch (frames) {
    case 4: return {1, 1, 2};
    case 5: return {1, 2, 2};
    case 6: return {2, 2, 2};
    case 7: return {2, 2, 3};
    case 8: return {2, 3, 3};
    case 9: return {3, 3, 3};
    case 10: return {3, 3, 4};
    default: return frames > 10 ? ScoreTrim{3, 3, 5} : ScoreTrim{3, 3, 0};
  }
}

double ScoreAlongMotion(const MotionScoreInput& in, int x, int y, std::vector<double>& samples) {
  samples.clear();
  if (in.frames == nullptr || in.xLow == nullptr || in.yLow == nullptr || in.median == nullptr ||
      in.spread == nullptr) {
    return 0;
  }
  const size_t w = static_cast<size_t>(in.width);
  const size_t plane = w * static_cast<size_t>(in.height);
  for (int k = 0; k < in.count; ++k) {
    // 64-bit sums: an excluded frame's offset is far outside any image.
    const int64_t xs = static_cast<int64_t>(x) + in.xLow[k];
    const int64_t ys = static_cast<int64_t>(y) + in.yLow[k];
    if (xs <= 0 || xs >= in.width - 1 || ys <= 0 || ys >= in.height - 1) continue;
    const size_t at = static_cast<size_t>(ys) * w + static_cast<size_t>(xs);
    const uint16_t p = in.frames[static_cast<size_t>(k) * plane + at];
    if (p < 2) continue;
    samples.push_back((static_cast<double>(p) - in.median[at]) / in.spread[at] * 100.0);
  }
  const ScoreTrim trim = ScoreTrimFor(in.count);
  const int n = static_cast<int>(samples.size());
  const int kept = n - trim.high - trim.low;
  if (kept <= 0 || kept < trim.minKept) return 0;
  std::sort(samples.begin(), samples.end());
  // Taken over all samples before the trim. For an even n it is the upper of the two middle ones:
  // n = 8 gives index 4, the fifth.
  const double med = samples[static_cast<size_t>(n / 2)];
  double sum = 0;
  for (int i = trim.low; i < n - trim.high; ++i) {
    const double d = med - samples[static_cast<size_t>(i)];
    sum += d * d;
  }
  // The sum is not divided by kept, so scores of runs with different numbers of kept samples are
  // not on one scale.
  return std::sqrt(sum);
}
