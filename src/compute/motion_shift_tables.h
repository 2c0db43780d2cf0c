// Per-image shifts of a motion: for each image k and each axis the low and high integer offsets
// and their bilinear weights, with which a motion kernel samples image k at (x + xLow[k],
// y + yLow[k]) and its right and lower neighbours.
#pragma once

#include <cstdint>
#include <vector>

#include "compute/img_frame_entry.h"

// An image left out of the motion: its four integer offsets, so that every bounds test of the
// kernels rejects it; its four weights are 0.
constexpr int32_t kExcludedImageOffset = 99999999;

// Reference times of the offsets.
constexpr int REF_TIME_FIRST = 0;     // mid-exposure of the first included image
constexpr int REF_TIME_MIDDLE = 1;    // half-way between the first and the last included image
constexpr int REF_TIME_LAST = 2;      // mid-exposure of the last included image
constexpr int REF_TIME_MIDDLE_ALL = 3;  // as REF_TIME_MIDDLE, offsets for every image whatever the mask

struct MotionShiftTables {
  std::vector<int32_t> xLow, xHigh;
  std::vector<float> xWeightLow, xWeightHigh;
  std::vector<int32_t> yLow, yHigh;
  std::vector<float> yWeightLow, yWeightHigh;
  // Pixel distance between (xLow, yLow) of the first and of the last included image.
  double trackLength = 0;

  static constexpr int kArrayCount = 8;
  // n zero entries in each array.
  void Resize(int n);
  int Size() const { return static_cast<int>(xLow.size()); }
  // Host address of array i in kernel argument order: xLow, xHigh, xWeightLow, xWeightHigh, yLow,
  // yHigh, yWeightLow, yWeightHigh. Every entry is 4 bytes.
  void* Array(int i);
};

// Fills the tables from motion rates in seconds per pixel (signed; the rate of each axis changes
// linearly from rate0 to rate1 over the set's time span). Included images are those with a
// non-zero mask entry (all when mask is null). Without an included image the arrays are left as
// they were and trackLength is 0. The tables grow to n entries when smaller.
void ComputeShiftsFromRates(MotionShiftTables& tables, double xRate0, double yRate0, double xRate1,
                            double yRate1, const int32_t* mask, int refTimeMode,
                            const IMG_FRAME_ENTRY* frames, int n);

// The reference position of a tracked object (a known object's position in the reference image).
struct TrackReferencePosition {
  double x = 0;
  double y = 0;
};

// The same from the per-image positions of a tracked object (the frame table's x, y): the shift
// of image k is its frame position less the reference position. There is no reference time;
// REF_TIME_MIDDLE_ALL still gives every image its offsets.
void ComputeShiftsFromPositions(MotionShiftTables& tables, const TrackReferencePosition& reference,
                                const int32_t* mask, int refTimeMode, const IMG_FRAME_ENTRY* frames, int n);
