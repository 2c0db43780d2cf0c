// The score of a detection: how far the frames' samples along the motion scatter about their
// median, after the lowest and highest samples are dropped. A real object gives a steady signal
// in every frame; a single hot pixel or cosmic ray scatters widely.
#pragma once

#include <cstdint>
#include <vector>

// Samples dropped from each end and the fewest that must remain, by frame count.
struct ScoreTrim {
  int low;
  int high;
  int minKept;
};
ScoreTrim ScoreTrimFor(int frames);

// What the score reads: the N frames back to back (W x H each), the whole-pixel offsets of the
// motion (xLow[k], yLow[k]), and the median and spread of the set.
struct MotionScoreInput {
  const uint16_t* frames = nullptr;
  int width = 0;
  int height = 0;
  int count = 0;
  const int32_t* xLow = nullptr;
  const int32_t* yLow = nullptr;
  const uint16_t* median = nullptr;
  const uint16_t* spread = nullptr;
};

// The score at (x, y): frame k is sampled at (x + xLow[k], y + yLow[k]) when that lies inside
// the image less a one-pixel border and its pixel is at least 2; the sample is
// (pixel - median) / spread x 100 there. With the samples sorted and med the one at floor(n / 2),
// the score is sqrt(sum (med - s)^2) over the samples kept by the trim, 0 when fewer than its
// minimum remain. samples is the caller's scratch (no allocation once it has grown).
double ScoreAlongMotion(const MotionScoreInput& in, int x, int y, std::vector<double>& samples);
