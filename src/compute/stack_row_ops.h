// The per-row loops of the stacking kernels over flat arrays: filling one frame's slot of a
// selection block, adding samples to sums, counting frames and taking maxima. Each is one loop over
// the pixels of a block that the compiler vectorises, built for AVX2 too (the definitions carry the
// clone attribute; declarations must not). Sample rows r0 and r1 start at the sample corner of the
// first pixel of the span; r1 is the row below r0.
#pragma once

#include <cstdint>

#include "compute/motion_frames.h"
#include "compute/stack_chunk.h"

struct BilinearWeights {
  float w00, w10, w01, w11;  // of (xs, ys), (xs + 1, ys), (xs, ys + 1), (xs + 1, ys + 1)
};

// One frame's slot of a selection block (StackColumns): its values, and per pixel of the block the
// next filler and the number of valid values so far. Pixels outside the span, and pixels whose
// value is not valid, take the filler; flip changes the filler after each use (0 or 65535).
struct SlotRow {
  uint16_t* values;
  uint16_t* fillers;
  uint16_t* counts;
  uint16_t flip;
};

// Valid when the pixel is above 1.
void FillSlotFromPixels(const SlotRow& slot, ColumnSpan span, const uint16_t* src);
// values[j] valid when above[j] > 1 (the 3 x 3 extremes of the spread).
void FillSlotFromValues(const SlotRow& slot, ColumnSpan span, const uint16_t* values, const uint16_t* above);
// The bilinear sample as a pixel, valid when the corner pixel is above 1.
void FillSlotBilinear(const SlotRow& slot, ColumnSpan span, const uint16_t* r0, const uint16_t* r1, BilinearWeights w);
// The bilinear mix of pixel - median (median rows m0, m1 at the same places) as a pixel, or 0 when
// useCeiling and the median at the corner is above the ceiling; valid when the corner pixel is
// above 1.
void FillSlotAboveMedian(const SlotRow& slot, ColumnSpan span, const uint16_t* r0, const uint16_t* r1,
                         const uint16_t* m0, const uint16_t* m1, BilinearWeights w, uint16_t ceiling, bool useCeiling);
// The fast forms for a slot whose every pixel has a sample: values[j] gets each pixel's value, and
// the result says whether all of them are valid (otherwise the caller fills the slot again with the
// forms above).
bool StoreSlotFromPixels(uint16_t* values, int n, const uint16_t* src);
bool StoreSlotFromValues(uint16_t* values, int n, const uint16_t* src, const uint16_t* above);
bool StoreSlotBilinear(uint16_t* values, int n, const uint16_t* r0, const uint16_t* r1, BilinearWeights w);
bool StoreSlotAboveMedian(uint16_t* values, int n, const uint16_t* r0, const uint16_t* r1, const uint16_t* m0,
                          const uint16_t* m1, BilinearWeights w, uint16_t ceiling, bool useCeiling);
bool StoreSlotAboveSpread(uint16_t* values, int n, const uint16_t* r0, const uint16_t* r1, const uint16_t* m0,
                          const uint16_t* m1, const uint16_t* s0, const uint16_t* s1, BilinearWeights w);
// The same two from the corner rows already scaled: z0 and z1 (n + 1 values each) hold
// (pixel - median) / spread of rows r0 and r1 (ScaleRow), p0 the pixels of r0 for the validity test.
// bounded says that every one of those values is finite and at most 65535 in size (no spread of
// the two rows is 0), which lets the AVX2 code leave out its clamp when the weights are small
// enough; the values are the same either way.
bool StoreSlotAboveSpreadScaled(uint16_t* values, int n, const float* z0, const float* z1, const uint16_t* p0,
                                BilinearWeights w, bool bounded = false);
// The ways StoreSlotAboveSpreadScaled can run: the plain loop, or AVX2 code whose clamp to a pixel
// is one vector minimum. StoreSlotAboveSpreadScaled takes the widest the processor has;
// StoreSlotAboveSpreadScaledOn takes at most `path` (tests reach each one so). Both give the same
// values.
enum class RowOpsPath { kPlain, kAvx2 };
bool StoreSlotAboveSpreadScaledOn(RowOpsPath path, uint16_t* values, int n, const float* z0, const float* z1,
                                  const uint16_t* p0, BilinearWeights w, bool bounded = false);
// The pack's order of a slot row (lane order): in each group of kSlotLaneGroup pixels, pixels 0-3,
// 8-11, 4-7, 12-15. The AVX2 mix writes it without the permutation that restores the true order;
// a selection block whose slot rows all share it selects the same values per pixel.
constexpr int kSlotLaneGroup = 16;
// Whether the processor writes lane order (StoreSlotAboveSpreadScaledLanes is then the fast form).
bool SlotLaneOrderAvailable();
// dst = src with lane order and true order exchanged (either way; dst may be src); n a multiple
// of kSlotLaneGroup.
void SwapLaneOrder(uint16_t* dst, const uint16_t* src, int n);
// StoreSlotAboveSpreadScaled's values in lane order; n a multiple of kSlotLaneGroup.
bool StoreSlotAboveSpreadScaledLanes(uint16_t* values, int n, const float* z0, const float* z1, const uint16_t* p0,
                                     BilinearWeights w, bool bounded = false);
void FillSlotAboveSpreadScaled(const SlotRow& slot, ColumnSpan span, const float* z0, const float* z1,
                               const uint16_t* p0, BilinearWeights w);
// z[j] = (pixels[j] - median[j]) / spread[j] in single precision, as the above-spread forms scale.
void ScaleRow(float* z, int n, const uint16_t* pixels, const uint16_t* median, const uint16_t* spread);
// counts[i] += 1.
void AddOne(uint16_t* counts, int n);

// sums[i] and counts[i] take src[i] when it is above 1.
void AddPixels(uint32_t* sums, uint16_t* counts, int n, const uint16_t* src);
// sums[j] and counts[j] take the truncated bilinear sample when its corner pixel is above 1.
void AddBilinear(uint32_t* sums, uint16_t* counts, int n, const uint16_t* r0, const uint16_t* r1, BilinearWeights w);
// The count step of one frame: a median of 0 takes one back from a positive count; otherwise the
// frame counts when the median is at most the ceiling and the pixel reaches median + threshold.
void CountFrame(uint16_t* counts, int n, const uint16_t* pixels, const uint16_t* median, int ceiling, int threshold);
// (pixel - median) / spread x 100 in single precision, as the spread count compares it.
inline float SpreadUnits(int difference, uint16_t spread) {
  return static_cast<float>(difference) / static_cast<float>(spread) * 100.0f;
}
// As CountFrame, without a ceiling: the frame counts unless threshold > (pixel - median) / spread x 100.
void CountFrameSpread(uint16_t* counts, int n, const uint16_t* pixels, const uint16_t* median, const uint16_t* spread,
                      float threshold);
// CountFrameSpread with the spread test made beforehand: the frame counts when floor is not 0 and
// the pixel reaches it (see SpreadCountFloor); a median of 0 takes one back as there.
void CountFrameFloor(uint16_t* counts, int n, const uint16_t* pixels, const uint16_t* median, const uint16_t* floor);
// reached[j] = 1 where floor[j] is not 0 and pixels[j] reaches it, else 0: CountFrameFloor's test.
void MarkFloorReached(uint8_t* reached, int n, const uint16_t* pixels, const uint16_t* floor);
// CountFrameFloor from the marks of MarkFloorReached: counts[j] + reached[j], less one where the
// median is 0 and the count was positive.
void CountReachedFrame(uint16_t* counts, int n, const uint8_t* reached, const uint16_t* median);
// The same where no median of the run is 0: counts[j] += reached[j].
void AddReached(uint16_t* counts, int n, const uint8_t* reached);
// counts[j] = the sum of marks[k][j] over k < count, for at most kMaxSummedMarks rows of marks of
// 0 or 1 (a byte holds the sum): the count of a row of frames in one pass. SumMarksOn takes at
// most `path`; both give the same counts.
constexpr int kMaxSummedMarks = 255;
void SumMarks(uint16_t* counts, int n, const uint8_t* const* marks, int count);
void SumMarksOn(RowOpsPath path, uint16_t* counts, int n, const uint8_t* const* marks, int count);
// out[i] = values[i] where open[i] and counts[i] are not 0, else 0.
void KeepOpenValid(uint16_t* out, int n, const uint16_t* values, const uint16_t* counts, const uint8_t* open);
// The largest of n pixels (0 when n is 0).
uint16_t RowMaximum(const uint16_t* pixels, int n);
// Where the first of the runs of `run` pixels (the last may be shorter) that hold a pixel of at
// least level begins, counted from pixels; n when no run does.
int FirstRunReaching(const uint16_t* pixels, int n, int run, int level);
// Calls visit(x) for each x in [begin, end) of a row, passing over runs of kQuietRun pixels that
// are all below level with vector passes: for rows that are mostly quiet (detections, a stack
// below its detection level).
constexpr int kQuietRun = 64;
template <typename Visit>
void ForPixelsInRunsReaching(const uint16_t* row, int begin, int end, int level, Visit&& visit) {
  for (int x0 = begin; x0 < end; x0 += kQuietRun) {
    x0 += FirstRunReaching(row + x0, end - x0, kQuietRun, level);
    if (x0 >= end) break;
    const int x1 = end - x0 < kQuietRun ? end : x0 + kQuietRun;
    for (int x = x0; x < x1; ++x) visit(x);
  }
}
// dst[i] = max(dst[i], src[i]).
void MaxRow(uint16_t* dst, const uint16_t* src, int n);
// dst[i] = max(a[i], b[i]) (dst apart from a and b).
void MaxOfRows(uint16_t* dst, const uint16_t* a, const uint16_t* b, int n);
// The indices i < n, increasing, whose row[i] reaches both level and maximum[i], written to out
// (room for n); their number. ListRowPeaksOn takes at most `path`; both give the same list.
int ListRowPeaks(const uint16_t* row, const uint16_t* maximum, int n, uint16_t level, int* out);
int ListRowPeaksOn(RowOpsPath path, const uint16_t* row, const uint16_t* maximum, int n, uint16_t level, int* out);
