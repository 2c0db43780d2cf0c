// Times of a range of frames and the parts of an image set.
#include "image/frame_range_times.h"

#include <algorithm>

// Computes the mid time and the exposure-weighted time over a clipped range of frames, the time
// mode choosing which moment stands for a frame, and separately splits a count of images into
// consecutive parts.
double FrameTimeOfMode(const IMG_FRAME_ENTRY& frame, int timeMode) {
  if (timeMode == 0) return frame.startTime + frame.exposure / 2;
  if (timeMode == 2) return frame.startTime - frame.exposure / 2;
  return frame.startTime;
}

bool ComputeFrameRangeTimes(int first, int last, const IMG_FRAME_ENTRY* frames, int frameCount, int timeMode,
                            double* midTime, double* weightedTime) {
  *midTime = *weightedTime = 0;
  first = std::max(first, 0);
  last = std::min(last, frameCount - 1);
  if (frames == nullptr || first > last) return false;
  double weighted = 0, exposures = 0, plain = 0;
  for (int i = first; i <= last; ++i) {
    const double t = FrameTimeOfMode(frames[i], timeMode);
    // Long exposures pull the result towards themselves: 10 s at t = 0 and 30 s at t = 100 give
    // 3000 / 40 = 75, while the mid time is 50.
    weighted += frames[i].exposure * t;
    exposures += frames[i].exposure;
    plain += t;
  }
  *midTime = (FrameTimeOfMode(frames[first], timeMode) + FrameTimeOfMode(frames[last], timeMode)) / 2;
  // Frames without exposure (a broken header) would divide by zero: their plain mean stands in.
  *weightedTime = exposures > 0 ? weighted / exposures : plain / (last - first + 1);
  return true;
}

void GetPartitionRange(int count, int part, int nParts, int* first, int* last) {
  if (nParts <= 0) {
    *first = *last = 0;
    return;
  }
  if (part >= nParts) {
    *first = *last = count;
    return;
  }
  const int base = count / nParts, rest = count % nParts;
  // Each earlier part took base images, and min(part, rest) of them one more: 10 images in 3 parts
  // give 0-3, 4-6 and 7-9.
  const int start = part * base + std::min(part, rest);
  const int size = base + (part < rest ? 1 : 0);
  *first = start;
  *last = start + size - 1;
}
