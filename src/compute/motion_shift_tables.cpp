// Shift tables of a motion, from rates or from a tracked object's positions.
#include "compute/motion_shift_tables.h"

#include <cmath>

namespace {

// Both public functions take the same path: find the first and last included image, grow the
// tables, write offsets and weights for each image, then measure the track. They differ in the
// shift, which is time from the reference divided by a rate, or position less the reference
// position. trackLength is cleared first, so an early return leaves it 0 and the arrays untouched.
// The tables grow but do not shrink here, so entries from n on can remain from a larger set.
struct IncludedRange {
  int first = -1;
  int last = -1;
};

bool IsIncluded(const int32_t* mask, int k) { return mask == nullptr || mask[k] != 0; }

IncludedRange FindIncluded(const int32_t* mask, int n) {
  IncludedRange range;
  for (int k = 0; k < n; ++k) {
    if (!IsIncluded(mask, k)) continue;
    if (range.first < 0) range.first = k;
    range.last = k;
  }
  return range;
}

// A whole-pixel offset; shifts beyond the excluded marker are held at it.
int32_t TruncatedOffset(double d) {
  // The negated test also catches NaN and infinity, so the cast below only sees values that fit an
  // int32_t. NaN takes the positive marker.
  if (!(std::fabs(d) < kExcludedImageOffset)) return d < 0 ? -kExcludedImageOffset : kExcludedImageOffset;
  return static_cast<int32_t>(std::trunc(d));
}

// One axis of image k from its shift d and the fractional part of |d|.
void SetAxis(std::vector<int32_t>& low, std::vector<int32_t>& high, std::vector<float>& weightLow,
             std::vector<float>& weightHigh, int k, double d, double frac) {
  // The low offset is the smaller one for either sign, so high is low + 1. A shift of 2.25 gives 2
  // and 3 with weights 0.75 and 0.25; -2.25 gives -3 and -2 with weights 0.25 and 0.75.
  if (d >= 0) {  // also -0
    low[k] = TruncatedOffset(d);
    high[k] = low[k] + 1;
    weightHigh[k] = static_cast<float>(frac);
    weightLow[k] = static_cast<float>(1.0 - frac);
  } else {
    high[k] = TruncatedOffset(d);
    low[k] = high[k] - 1;
    weightLow[k] = static_cast<float>(frac);
    weightHigh[k] = static_cast<float>(1.0 - frac);
  }
}

void SetX(MotionShiftTables& t, int k, double d, double frac) {
  SetAxis(t.xLow, t.xHigh, t.xWeightLow, t.xWeightHigh, k, d, frac);
}

void SetY(MotionShiftTables& t, int k, double d, double frac) {
  SetAxis(t.yLow, t.yHigh, t.yWeightLow, t.yWeightHigh, k, d, frac);
}

void MarkExcluded(MotionShiftTables& t, int k) {
  t.xLow[k] = t.xHigh[k] = t.yLow[k] = t.yHigh[k] = kExcludedImageOffset;
  t.xWeightLow[k] = t.xWeightHigh[k] = t.yWeightLow[k] = t.yWeightHigh[k] = 0.0f;
}

double FractionOf(double d) {
  const double a = std::fabs(d);
  return a - std::trunc(a);
}

// Needs a range with at least one included image, since it indexes frames with both ends.
// Mid-exposure times of 100 and 160 give 130 for either middle mode.
double ReferenceTime(const IMG_FRAME_ENTRY* frames, IncludedRange range, int mode) {
  const double first = FrameMidTime(frames[range.first]);
  const double last = FrameMidTime(frames[range.last]);
  switch (mode) {
    case REF_TIME_FIRST: return first;
    case REF_TIME_MIDDLE:
    case REF_TIME_MIDDLE_ALL: return (first + last) / 2;
    case REF_TIME_LAST: return last;
    default: return 0;
  }
}

void SetTrackLength(MotionShiftTables& t, IncludedRange range) {
  const double dx = static_cast<double>(t.xLow[range.last]) - t.xLow[range.first];
  const double dy = static_cast<double>(t.yLow[range.last]) - t.yLow[range.first];
  t.trackLength = std::hypot(dx, dy);
}

void GrowTo(MotionShiftTables& t, int n) {
  // Resize zeroes all the arrays, but they are rewritten for every k below n right after this.
  if (t.Size() < n) t.Resize(n);
}

}  // namespace

void MotionShiftTables::Resize(int n) {
  const size_t size = n > 0 ? static_cast<size_t>(n) : 0;
  xLow.assign(size, 0);
  xHigh.assign(size, 0);
  xWeightLow.assign(size, 0.0f);
  xWeightHigh.assign(size, 0.0f);
  yLow.assign(size, 0);
  yHigh.assign(size, 0);
  yWeightLow.assign(size, 0.0f);
  yWeightHigh.assign(size, 0.0f);
}

// The pointer is good only until the next Resize, which may move the storage; a compute call with
// more images than before can cause that.
void* MotionShiftTables::Array(int i) {
  switch (i) {
    case 0: return xLow.data();
    case 1: return xHigh.data();
    case 2: return xWeightLow.data();
    case 3: return xWeightHigh.data();
    case 4: return yLow.data();
    case 5: return yHigh.data();
    case 6: return yWeightLow.data();
    case 7: return yWeightHigh.data();
    default: return nullptr;
  }
}

void ComputeShiftsFromRates(MotionShiftTables& tables, double xRate0, double yRate0, double xRate1,
                            double yRate1, const int32_t* mask, int refTimeMode,
                            const IMG_FRAME_ENTRY* frames, int n) {
  tables.trackLength = 0;
  if (n < 1 || frames == nullptr) return;
  const IncludedRange range = FindIncluded(mask, n);
  if (range.first < 0) return;
  GrowTo(tables, n);
  const double t0 = ReferenceTime(frames, range, refTimeMode);
  const double span = frames[n - 1].startTime - frames[0].startTime;
  for (int k = 0; k < n; ++k) {
    // REF_TIME_MIDDLE_ALL computes offsets for masked images as well, yet the mask still decides
    // which first and last image set the reference time and the track length.
    if (refTimeMode != REF_TIME_MIDDLE_ALL && !IsIncluded(mask, k)) {
      MarkExcluded(tables, k);
      continue;
    }
    const double dt = FrameMidTime(frames[k]) - t0;
    // The rate equals xRate0 at the reference time and changes by xRate1 - xRate0 over one span.
    // With a single image, or equal start times, the span is 0 and the rate stays at xRate0.
    const double rx = span > 0 ? xRate0 + (xRate1 - xRate0) * dt / span : xRate0;
    const double ry = span > 0 ? yRate0 + (yRate1 - yRate0) * dt / span : yRate0;
    // A zero rate on either axis gives this image no shift on both, which keeps the divisions
    // below defined.
    if (rx == 0 || ry == 0) {
      SetX(tables, k, 0.0, 0.0);
      SetY(tables, k, 0.0, 0.0);
      continue;
    }
    // Rates are seconds per pixel, hence the division: dt = 10 s at 4 s per pixel is a shift of
    // 2.5, and the remainder 2 over 4 gives the fraction 0.5.
    SetX(tables, k, dt / rx, std::fmod(std::fabs(dt), std::fabs(rx)) / std::fabs(rx));
    SetY(tables, k, dt / ry, std::fmod(std::fabs(dt), std::fabs(ry)) / std::fabs(ry));
  }
  SetTrackLength(tables, range);
}

void ComputeShiftsFromPositions(MotionShiftTables& tables, const TrackReferencePosition& reference,
                                const int32_t* mask, int refTimeMode, const IMG_FRAME_ENTRY* frames, int n) {
  tables.trackLength = 0;
  if (n < 1 || frames == nullptr) return;
  const IncludedRange range = FindIncluded(mask, n);
  if (range.first < 0) return;
  GrowTo(tables, n);
  for (int k = 0; k < n; ++k) {
    if (refTimeMode != REF_TIME_MIDDLE_ALL && !IsIncluded(mask, k)) {
      MarkExcluded(tables, k);
      continue;
    }
    const double dx = frames[k].x - reference.x;
    const double dy = frames[k].y - reference.y;
    SetX(tables, k, dx, FractionOf(dx));
    SetY(tables, k, dy, FractionOf(dy));
  }
  // Runs after the loop because it reads the low offsets just written for the first and last
  // included image.
  SetTrackLength(tables, range);
}
