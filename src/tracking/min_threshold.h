// The minimum detection threshold of the synthetic search from a sensitivity in percent, through
// the threshold curve of the loaded set: for 200 levels r, how many sampled frame pixels reach
// median + (3 r / 200) x spread. A level's share is 100 x c[r] / max(c[0], 1) percent.
#pragma once

#include <cstdint>
#include <vector>

#include "image/random_source.h"

class CImgData;

constexpr int kThresholdCurveLevels = 200;

// What the curve is measured on: the N frames of the set back to back, and the per-pixel median
// stack and spread map, each width x height.
struct ThresholdCurveSource {
  const uint16_t* frames = nullptr;
  const uint16_t* median = nullptr;
  const uint16_t* spread = nullptr;
  int width = 0;
  int height = 0;
  int frameCount = 0;
};

struct ThresholdCurve {
  std::vector<int32_t> counts;  // c[0..levels-1], non-increasing
  double sampleCount = 0;       // samples whose median was at least 2
};

// The curve of an image set from 262,144 random samples; all counts 0 when the source is empty.
ThresholdCurve MeasureThresholdCurve(const ThresholdCurveSource& source, int levels = kThresholdCurveLevels,
                                     const RandomSource& random = ProcessRandom());

// The set of an image: its context's global buffer and its pass's median stack and 3 x 3 spread
// map (layer 14, the spread the search's stacks divide by), computed when missing, on the
// context's processor threads when the pass has no slice count of its own. Empty (frames null)
// without an image, a context or a stack.
ThresholdCurveSource ThresholdCurveSourceOf(CImgData* image);

// The threshold index for sensitivity s: g = the first level whose share is closest to s (to
// s + 0.5 for s = 0), then min(levels - 1, trunc(-0.0048 s^2 + 0.2488 s + 24.923 + g)).
int ComputeMinThreshold(int sensitivity, const int32_t* curve, int levels);

// A fresh curve of the image's set and its threshold index for the sensitivity, clamped to
// 0..65535; 0 without an image. For unattended runs and the threshold evaluation.
uint16_t MinThresholdFromSensitivity(int sensitivity, CImgData* firstImage,
                                     const RandomSource& random = ProcessRandom());

// A threshold index as a percentage of the levels: index / 200 x 100, and that value truncated.
struct ThresholdPercent {
  int32_t whole;
  double exact;
};
ThresholdPercent MinThresholdToPercent(int index);
