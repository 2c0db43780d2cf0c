// Row loops of the stacking kernels.
#include "compute/stack_row_ops.h"

#include <algorithm>
#include <cmath>

#include "compute/pixel_lanes.h"

namespace {

// Pixels [begin, end) of the slot take their filler.
[[gnu::always_inline]] inline void FillEmpty(const SlotRow& slot, int begin, int end) {
  // The filler is used first and flipped afterwards, so successive empty slots of a pixel
  // alternate between two values: filler 0 with flip 65535 gives 0, then 65535, then 0 again. The
  // counts stay as they are, since nothing valid was added.
  uint16_t* __restrict values = slot.values;
  uint16_t* __restrict fillers = slot.fillers;
  const uint16_t flip = slot.flip;
  for (int i = begin; i < end; ++i) {
    values[i] = fillers[i];
    fillers[i] = static_cast<uint16_t>(fillers[i] ^ flip);
  }
}

// The fillers of the pixels around the span. (Run after the span's loop: before it, it keeps the
// compiler from vectorising that loop.)
[[gnu::always_inline]] inline void FillOutside(const SlotRow& slot, ColumnSpan span) {
  // An empty span may hold any begin and end, so they are not used as limits here; the whole chunk
  // takes its fillers.
  if (span.Empty()) {
    FillEmpty(slot, 0, kStackChunk);
    return;
  }
  // The slot's rows must hold kStackChunk entries, however short the span is. For a span [5, 9)
  // this fills 0 to 4 and 9 to the end.
  FillEmpty(slot, 0, span.begin);
  FillEmpty(slot, span.end, kStackChunk);
}

// For an empty span the offset and the length are both 0, so the callers' pointers stay at the
// start of the rows and the span loop does nothing.
[[gnu::always_inline]] inline int SpanBegin(ColumnSpan span) { return span.Empty() ? 0 : span.begin; }
[[gnu::always_inline]] inline int SpanLength(ColumnSpan span) { return span.Empty() ? 0 : span.end - span.begin; }

// Pixel i of the slot: value when ok, else the filler.
[[gnu::always_inline]] inline void Put(uint16_t* __restrict values, uint16_t* __restrict fillers,
                                       uint16_t* __restrict counts, uint16_t flip, int i, uint16_t value, bool ok) {
  // Value, filler and count are written on both outcomes, with the choice made on the data, which
  // leaves no branch in the loops. Only a pixel that fails flips its filler, and only one that
  // passes raises its count.
  const uint16_t f = fillers[i];
  values[i] = ok ? value : f;
  fillers[i] = ok ? f : static_cast<uint16_t>(f ^ flip);
  counts[i] = static_cast<uint16_t>(counts[i] + (ok ? 1 : 0));
}

// a - b exactly, as a float (each converted first, which the compiler vectorises).
[[gnu::always_inline]] inline float Difference(uint16_t a, uint16_t b) {
  // The conversion is exact because a float holds every 16-bit integer, and the result may be
  // negative: 100 - 130 gives -30.
  return static_cast<float>(a) - static_cast<float>(b);
}

// w10 belongs to the right neighbour and w01 to the row below. With four weights of 0.25 and
// pixels 10, 20, 30, 40 the result is 25. The order of the additions fixes the rounding, so the
// AVX2 form has to repeat it.
[[gnu::always_inline]] inline float Mix(BilinearWeights w, float a, float b, float c, float d) {
  return w.w00 * a + w.w10 * b + w.w01 * c + w.w11 * d;
}

// The loops over a span. The pointers are parameters marked __restrict so that the compiler
// knows the rows do not overlap; every worker is inlined into the public function (and its AVX2
// clone).
[[gnu::always_inline]] inline void PixelsSpan(uint16_t* __restrict values, uint16_t* __restrict fillers,
                                              uint16_t* __restrict counts, uint16_t flip, int n,
                                              const uint16_t* __restrict s, const uint16_t* __restrict above) {
  // Pixels of 0 and 1 count as empty. The test reads its own row, so s may hold derived values
  // while above holds the pixels that decide whether they are valid.
  for (int j = 0; j < n; ++j) Put(values, fillers, counts, flip, j, s[j], above[j] > 1);
}

[[gnu::always_inline]] inline void BilinearSpan(uint16_t* __restrict values, uint16_t* __restrict fillers,
                                                uint16_t* __restrict counts, uint16_t flip, int n,
                                                const uint16_t* __restrict p0, const uint16_t* __restrict p1,
                                                BilinearWeights w) {
  // Reads n + 1 pixels of both rows, because the last pixel needs its right neighbour. Validity
  // rests on the upper left corner alone; the other three enter the mix even when they are 0 or 1.
  for (int j = 0; j < n; ++j) {
    const uint16_t corner = p0[j];
    const float v = Mix(w, corner, p0[j + 1], p1[j], p1[j + 1]);
    Put(values, fillers, counts, flip, j, ToPixel(v), corner > 1);
  }
}

[[gnu::always_inline]] inline void AboveMedianSpan(uint16_t* __restrict values, uint16_t* __restrict fillers,
                                                   uint16_t* __restrict counts, uint16_t flip, int n,
                                                   const uint16_t* __restrict p0, const uint16_t* __restrict p1,
                                                   const uint16_t* __restrict q0, const uint16_t* __restrict q1,
                                                   BilinearWeights w, uint16_t ceiling, bool useCeiling) {
  for (int j = 0; j < n; ++j) {
    const uint16_t corner = p0[j], median = q0[j];
    // The median is taken off each corner before mixing, so the differences keep their sign until
    // ToPixel is applied to the sum.
    const float u = Mix(w, Difference(corner, median), Difference(p0[j + 1], q0[j + 1]), Difference(p1[j], q1[j]),
                        Difference(p1[j + 1], q1[j + 1]));
    // Negating the test gives 65535 or 0 as a mask. A median above the ceiling makes the value 0
    // but leaves the pixel valid: with ceiling 500, median 600 and corner 900, a 0 is stored and
    // the count still rises.
    const uint16_t keep = static_cast<uint16_t>(-static_cast<int>((!useCeiling) | (median <= ceiling)));
    Put(values, fillers, counts, flip, j, static_cast<uint16_t>(ToPixel(u) & keep), corner > 1);
  }
}

// The fast forms: every pixel's value, and whether every validity test passed.
[[gnu::always_inline]] inline bool PixelsStore(uint16_t* __restrict values, int n, const uint16_t* __restrict s,
                                               const uint16_t* __restrict above) {
  // Starting from 65535 makes an empty row pass. The lowest tested pixel is tracked instead of
  // leaving at the first bad one, which keeps the loop simple to vectorise. Fillers and counts are
  // not touched, so after a false return the slot still needs the filling form, which handles
  // pixels one by one.
  uint16_t lowest = 65535;
  for (int j = 0; j < n; ++j) {
    values[j] = s[j];
    lowest = above[j] < lowest ? above[j] : lowest;
  }
  return lowest > 1;
}

[[gnu::always_inline]] inline bool BilinearStore(uint16_t* __restrict values, int n, const uint16_t* __restrict p0,
                                                 const uint16_t* __restrict p1, BilinearWeights w) {
  // Values are stored for empty corners too; the minimum only reports that there was one.
  uint16_t lowest = 65535;
  for (int j = 0; j < n; ++j) {
    const uint16_t corner = p0[j];
    values[j] = ToPixel(Mix(w, corner, p0[j + 1], p1[j], p1[j + 1]));
    lowest = corner < lowest ? corner : lowest;
  }
  return lowest > 1;
}

[[gnu::always_inline]] inline bool AboveMedianStore(uint16_t* __restrict values, int n,
                                                    const uint16_t* __restrict p0, const uint16_t* __restrict p1,
                                                    const uint16_t* __restrict q0, const uint16_t* __restrict q1,
                                                    BilinearWeights w, uint16_t ceiling, bool useCeiling) {
  uint16_t lowest = 65535;
  for (int j = 0; j < n; ++j) {
    const uint16_t corner = p0[j], median = q0[j];
    const float u = Mix(w, Difference(corner, median), Difference(p0[j + 1], q0[j + 1]), Difference(p1[j], q1[j]),
                        Difference(p1[j + 1], q1[j + 1]));
    // The same mask as in AboveMedianSpan. It does not enter the minimum, so a row cut to 0 by the
    // ceiling can still be fully valid.
    const uint16_t keep = static_cast<uint16_t>(-static_cast<int>((!useCeiling) | (median <= ceiling)));
    values[j] = static_cast<uint16_t>(ToPixel(u) & keep);
    lowest = corner < lowest ? corner : lowest;
  }
  return lowest > 1;
}

// ToPixel(v) to the bit for every float (all were checked), in a form the vectorised loop computes
// with fewer compares and masks: the cap at 65535 lets a NaN through, the floor at -1 takes it along
// with every negative value, and the clamp to 0 is made on the integer.
[[gnu::always_inline]] inline uint16_t CappedPixel(float v) {
  // The order of the operands decides what a NaN does: both comparisons are false for it, so it
  // passes the cap, becomes -1 and ends as 0. Written as v < 65535 ? v : 65535 it would become
  // 65535. Other cases: 70000 gives 65535, 12.7 gives 12, and -0.5 is cut to 0 by the conversion.
  const float capped = 65535.0f < v ? 65535.0f : v;
  const int32_t whole = static_cast<int32_t>(capped > -1.0f ? capped : -1.0f);
  return static_cast<uint16_t>(whole > 0 ? whole : 0);
}

// Pixels [begin, end) of StoreSlotAboveSpreadScaled; returns the lowest corner pixel.
[[gnu::always_inline]] inline uint16_t AboveSpreadRange(uint16_t* __restrict values, int begin, int end,
                                                        const float* __restrict z0, const float* __restrict z1,
                                                        const uint16_t* __restrict p0, BilinearWeights w) {
  // Reads the scaled rows up to index end, one past the last pixel, for the right neighbours. The
  // minimum goes back to the caller, which joins the ranges.
  uint16_t lowest = 65535;
  for (int j = begin; j < end; ++j) {
    const uint16_t corner = p0[j];
    values[j] = CappedPixel(100.0f * Mix(w, z0[j], z0[j + 1], z1[j], z1[j + 1]));
    lowest = corner < lowest ? corner : lowest;
  }
  return lowest;
}

// A row's scaled values over [begin, end), one division per pixel.
[[gnu::always_inline]] inline void ScaleRange(float* __restrict z, int begin, int end, const uint16_t* __restrict p,
                                              const uint16_t* __restrict q, const uint16_t* __restrict d) {
  // The subtraction is done in int and can go below zero: pixel 100, median 130, spread 10 give
  // -3. A spread of 0 yields an infinity or, for 0 / 0, a NaN; these travel through the mix and
  // are settled by the clamp to a pixel.
  for (int j = begin; j < end; ++j) z[j] = static_cast<float>(p[j] - q[j]) / static_cast<float>(d[j]);
}

[[gnu::always_inline]] inline bool AboveSpreadScaledStore(uint16_t* __restrict values, int n,
                                                          const float* __restrict z0, const float* __restrict z1,
                                                          const uint16_t* __restrict p0, BilinearWeights w) {
  uint16_t lowest = 65535;
  // Taking the minimum of the range minima gives the row's minimum however the row is cut. A pixel
  // computed twice is harmless as well, since its value depends only on the input rows.
  OverWholeVectors(n, [&](int begin, int end) {
    const uint16_t low = AboveSpreadRange(values, begin, end, z0, z1, p0, w);
    lowest = low < lowest ? low : lowest;
  });
  return lowest > 1;
}

[[gnu::always_inline]] inline void AboveSpreadScaledSpan(uint16_t* __restrict values, uint16_t* __restrict fillers,
                                                         uint16_t* __restrict counts, uint16_t flip, int n,
                                                         const float* __restrict z0, const float* __restrict z1,
                                                         const uint16_t* __restrict p0, BilinearWeights w) {
  for (int j = 0; j < n; ++j) {
    const float u = Mix(w, z0[j], z0[j + 1], z1[j], z1[j + 1]);
    // The stored unit is a hundredth of a spread: a mix of 1.5 becomes 150. Validity is taken from
    // the raw corner pixel, not from the scaled value.
    Put(values, fillers, counts, flip, j, ToPixel(100.0f * u), p0[j] > 1);
  }
}

#ifdef NORVEX_PIXEL_LANES

// The weights of the AVX2 mix step, one per lane.
struct MixLanes {
  // Built once per row by MixWeights, so the loops need no broadcasts of their own.
  __m256 w00, w10, w01, w11, hundred;
};

// 100 x the mix of eight pixels from j, the sums in the order Mix adds them, without fused
// multiply-adds.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 MixEightAvx2(const MixLanes& k, const float* z0,
                                                                      const float* z1, int j) {
  // Float addition is not associative, so another order or a fused step could change the last bit,
  // and the value of a pixel would then depend on the path taken. The loads at j + 1 reach one
  // float past the eight pixels.
  __m256 u = _mm256_mul_ps(k.w00, _mm256_loadu_ps(z0 + j));
  u = _mm256_add_ps(u, _mm256_mul_ps(k.w10, _mm256_loadu_ps(z0 + j + 1)));
  u = _mm256_add_ps(u, _mm256_mul_ps(k.w01, _mm256_loadu_ps(z1 + j)));
  u = _mm256_add_ps(u, _mm256_mul_ps(k.w11, _mm256_loadu_ps(z1 + j + 1)));
  return _mm256_mul_ps(k.hundred, u);
}

// Sixteen pixels from j: their values stored (InOrder false: in the pack's order), their corner
// pixels taken into lowest.
template <bool Bounded, bool InOrder = true>
[[gnu::target("avx2"), gnu::always_inline]] inline void MixSixteenAvx2(const MixLanes& k, uint16_t* values,
                                                                      const float* z0, const float* z1,
                                                                      const uint16_t* p0, int j, __m256i& lowest) {
  // Two mixes of eight floats make one vector of sixteen pixels. The second reads the scaled rows
  // up to index j + 16, so they need one entry more than the pixels.
  StorePixelLanes<Bounded, InOrder>(values + j, MixEightAvx2(k, z0, z1, j), MixEightAvx2(k, z0, z1, j + 8));
  lowest = _mm256_min_epu16(lowest, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p0 + j)));
}

[[gnu::target("avx2"), gnu::always_inline]] inline MixLanes MixWeights(BilinearWeights w) {
  return MixLanes{_mm256_set1_ps(w.w00), _mm256_set1_ps(w.w10), _mm256_set1_ps(w.w01), _mm256_set1_ps(w.w11),
                  _mm256_set1_ps(100.0f)};
}

// Whether no lane of lowest is 0 or 1.
[[gnu::target("avx2"), gnu::always_inline]] inline bool LowestAboveOne(__m256i lowest) {
  // The upper eight lanes are folded onto the lower eight, then the minimum-position instruction
  // puts the smallest in lane 0. Both steps compare unsigned, and the extract widens with zeros,
  // so 65535 does not turn into -1.
  const __m128i half = _mm_min_epu16(_mm256_castsi256_si128(lowest), _mm256_extracti128_si256(lowest, 1));
  return _mm_extract_epi16(_mm_minpos_epu16(half), 0) > 1;
}

// AboveSpreadScaledStore in AVX2 code. The last sixteen pixels are done again from n - 16, which
// gives them the same values; below sixteen pixels, the plain loop. Bounded: every 100 x mix is
// finite and inside the 32-bit range, so the clamp before the conversion is left out.
template <bool Bounded>
[[gnu::target("avx2")]] bool AboveSpreadScaledStoreAvx2(uint16_t* values, int n, const float* z0, const float* z1,
                                                        const uint16_t* p0, BilinearWeights w) {
  constexpr int kLanes = 16;
  // With fewer than sixteen pixels the tail step at n - 16 would start before the row.
  if (n < kLanes) return AboveSpreadScaledStore(values, n, z0, z1, p0, w);
  const MixLanes k = MixWeights(w);
  // All bits set is 65535 in each unsigned lane, the neutral start of a minimum.
  __m256i lowest = _mm256_set1_epi16(-1);
  int j = 0;
  for (; j + kLanes <= n; j += kLanes) MixSixteenAvx2<Bounded>(k, values, z0, z1, p0, j, lowest);
  // For n = 40 the loop covers 0 to 31 and this step covers 24 to 39. Pixels 24 to 31 are stored
  // twice with equal values, because the step reads nothing it writes.
  if (j < n) MixSixteenAvx2<Bounded>(k, values, z0, z1, p0, n - kLanes, lowest);
  return LowestAboveOne(lowest);
}

// The same in the pack's order, n a multiple of kSlotLaneGroup: no permutation per sixteen pixels.
template <bool Bounded>
[[gnu::target("avx2")]] bool AboveSpreadScaledStoreLanesAvx2(uint16_t* values, int n, const float* z0,
                                                             const float* z1, const uint16_t* p0, BilinearWeights w) {
  const MixLanes k = MixWeights(w);
  __m256i lowest = _mm256_set1_epi16(-1);
  // There is no tail step: in this order an overlapping step would put values in the wrong places,
  // and a length that is not a multiple would be written past n. Only the values are reordered;
  // the scaled rows and corner pixels are read in plain order.
  for (int j = 0; j < n; j += kSlotLaneGroup) MixSixteenAvx2<Bounded, false>(k, values, z0, z1, p0, j, lowest);
  return LowestAboveOne(lowest);
}

[[gnu::target("avx2")]] void SwapLaneOrderAvx2(uint16_t* dst, const uint16_t* src, int n) {
  for (int j = 0; j < n; j += kSlotLaneGroup) {
    // The group is loaded whole before it is stored, so dst may be the same pointer as src.
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + j));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + j), SwapMiddleQuarters(v));
  }
}

// Whether 100 x the mix stays inside (-2^31, 2^31) for scaled values of at most 65535 in size:
// below 256 x 6553500 with the weights' sizes summed below 256 (rounding adds far less than the
// margin). False for weights that are not numbers.
bool MixIsBounded(BilinearWeights w) {
  // Absolute values are summed so that weights of opposite sign cannot hide each other's size. At
  // the limit, 65535 * 256 * 100 = 1677696000, still below 2147483648. A NaN weight makes the
  // comparison false.
  return std::fabs(w.w00) + std::fabs(w.w10) + std::fabs(w.w01) + std::fabs(w.w11) < 256.0f;
}

#endif

// The largest of pixels [begin, end), 0 when the range is empty.
[[gnu::always_inline]] inline uint16_t RangeMaximum(const uint16_t* __restrict p, int begin, int end) {
  uint16_t m = 0;
  for (int i = begin; i < end; ++i) m = m < p[i] ? p[i] : m;
  return m;
}

[[gnu::always_inline]] inline void KeepOpenValidRange(uint16_t* __restrict out, int begin, int end,
                                                      const uint16_t* __restrict values,
                                                      const uint16_t* __restrict counts,
                                                      const uint8_t* __restrict open) {
  // A mask rather than a choice: the value is read whatever the test says, so the loop vectorises
  // (with `? values[i] : 0` the compiler kept the read behind a branch, one pixel at a time).
  for (int i = begin; i < end; ++i) {
    // Both tests give 0 or 1, and the negated product of the two is 65535 or 0. A pixel that is
    // closed or has no valid image ends as 0.
    const auto keep = static_cast<uint16_t>(-static_cast<int>((open[i] != 0) & (counts[i] != 0)));
    out[i] = static_cast<uint16_t>(values[i] & keep);
  }
}

}  // namespace

// The row is its own validity test, so values and tested pixels are the same.
NORVEX_VECTOR_CLONES bool StoreSlotFromPixels(uint16_t* values, int n, const uint16_t* src) {
  return PixelsStore(values, n, src, src);
}

// For rows whose values were derived earlier: src is stored, while above holds the pixels that are
// tested.
NORVEX_VECTOR_CLONES bool StoreSlotFromValues(uint16_t* values, int n, const uint16_t* src, const uint16_t* above) {
  return PixelsStore(values, n, src, above);
}

NORVEX_VECTOR_CLONES bool StoreSlotBilinear(uint16_t* values, int n, const uint16_t* r0, const uint16_t* r1,
                                            BilinearWeights w) {
  return BilinearStore(values, n, r0, r1, w);
}

NORVEX_VECTOR_CLONES bool StoreSlotAboveMedian(uint16_t* values, int n, const uint16_t* r0, const uint16_t* r1,
                                               const uint16_t* m0, const uint16_t* m1, BilinearWeights w,
                                               uint16_t ceiling, bool useCeiling) {
  return AboveMedianStore(values, n, r0, r1, m0, m1, w, ceiling, useCeiling);
}

// Scales both rows into local buffers and passes them on with r0 as the row of corner pixels. n
// may be at most kStackChunk, which with the extra neighbour column just fills the buffers.
bool StoreSlotAboveSpread(uint16_t* values, int n, const uint16_t* r0, const uint16_t* r1, const uint16_t* m0,
                          const uint16_t* m1, const uint16_t* s0, const uint16_t* s1, BilinearWeights w) {
  if (n <= 0) return true;
  float z0[kStackChunk + 1], z1[kStackChunk + 1];
  // n + 1 entries, since the mix of the last pixel reads its right neighbour.
  ScaleRow(z0, n + 1, r0, m0, s0);
  ScaleRow(z1, n + 1, r1, m1, s1);
  return StoreSlotAboveSpreadScaled(values, n, z0, z1, r0, w);
}

// Asks for the AVX2 path; where that is not available the call below falls back to the plain loop.
bool StoreSlotAboveSpreadScaled(uint16_t* values, int n, const float* z0, const float* z1, const uint16_t* p0,
                                BilinearWeights w, bool bounded) {
  return StoreSlotAboveSpreadScaledOn(RowOpsPath::kAvx2, values, n, z0, z1, p0, w, bounded);
}

bool StoreSlotAboveSpreadScaledOn(RowOpsPath path, uint16_t* values, int n, const float* z0, const float* z1,
                                  const uint16_t* p0, BilinearWeights w, bool bounded) {
#ifdef NORVEX_PIXEL_LANES
  if (path == RowOpsPath::kAvx2 && MachineHasAvx2()) {
    // Leaving out the clamp takes two conditions: the caller's word that the scaled values are
    // finite and at most 65535 in size, and weights small enough to keep the mix in range. If
    // either fails, the clamped form runs.
    return bounded && MixIsBounded(w) ? AboveSpreadScaledStoreAvx2<true>(values, n, z0, z1, p0, w)
                                      : AboveSpreadScaledStoreAvx2<false>(values, n, z0, z1, p0, w);
  }
#else
  (void)path;
  (void)bounded;
#endif
  return AboveSpreadScaledStore(values, n, z0, z1, p0, w);
}

bool SlotLaneOrderAvailable() {
#ifdef NORVEX_PIXEL_LANES
  return MachineHasAvx2();
#else
  return false;
#endif
}

void SwapLaneOrder(uint16_t* dst, const uint16_t* src, int n) {
#ifdef NORVEX_PIXEL_LANES
  if (MachineHasAvx2()) {
    SwapLaneOrderAvx2(dst, src, n);
    return;
  }
#endif
  // Quarters of a group go from order 0, 1, 2, 3 to 0, 2, 1, 3, so entries 4 to 7 and 8 to 11
  // trade places. Doing it twice restores the row. The copy in group allows dst and src to be the
  // same row.
  for (int j = 0; j < n; j += kSlotLaneGroup) {
    uint16_t group[kSlotLaneGroup];
    std::copy_n(src + j, kSlotLaneGroup, group);
    std::copy_n(group, 4, dst + j);
    std::copy_n(group + 8, 4, dst + j + 4);
    std::copy_n(group + 4, 4, dst + j + 8);
    std::copy_n(group + 12, 4, dst + j + 12);
  }
}

bool StoreSlotAboveSpreadScaledLanes(uint16_t* values, int n, const float* z0, const float* z1, const uint16_t* p0,
                                     BilinearWeights w, bool bounded) {
#ifdef NORVEX_PIXEL_LANES
  if (MachineHasAvx2()) {
    return bounded && MixIsBounded(w) ? AboveSpreadScaledStoreLanesAvx2<true>(values, n, z0, z1, p0, w)
                                      : AboveSpreadScaledStoreLanesAvx2<false>(values, n, z0, z1, p0, w);
  }
#endif
  // Without AVX2 the row is stored in plain order and then swapped in place, so the caller gets
  // the same layout on either path. The swap works on whole groups, which is why n must be a
  // multiple of kSlotLaneGroup.
  const bool valid = AboveSpreadScaledStore(values, n, z0, z1, p0, w);
  SwapLaneOrder(values, values, n);
  return valid;
}

// The source rows are indexed from the start of the span, not of the slot: for a span [5, 9),
// z0[0] and p0[0] belong to slot pixel 5. The slot's own rows are moved by b to match.
NORVEX_VECTOR_CLONES void FillSlotAboveSpreadScaled(const SlotRow& slot, ColumnSpan span, const float* z0,
                                                    const float* z1, const uint16_t* p0, BilinearWeights w) {
  const int b = SpanBegin(span);
  AboveSpreadScaledSpan(slot.values + b, slot.fillers + b, slot.counts + b, slot.flip, SpanLength(span), z0, z1, p0,
                        w);
  FillOutside(slot, span);
}

// The spread division is made here once per source pixel, instead of four times per output pixel
// inside the mix.
NORVEX_VECTOR_CLONES void ScaleRow(float* z, int n, const uint16_t* pixels, const uint16_t* median,
                                   const uint16_t* spread) {
  ScaleRange(z, 0, n, pixels, median, spread);
}

// Does for the counts of a whole row what Put does for one valid pixel; the StoreSlot functions
// leave counts alone.
NORVEX_VECTOR_CLONES void AddOne(uint16_t* counts, int n) {
  for (int i = 0; i < n; ++i) counts[i] = static_cast<uint16_t>(counts[i] + 1);
}

NORVEX_VECTOR_CLONES void FillSlotFromPixels(const SlotRow& slot, ColumnSpan span, const uint16_t* src) {
  const int b = SpanBegin(span);
  PixelsSpan(slot.values + b, slot.fillers + b, slot.counts + b, slot.flip, SpanLength(span), src, src);
  FillOutside(slot, span);
}

// As FillSlotFromPixels, but the validity test reads above. Both source rows start at the span's
// first pixel.
NORVEX_VECTOR_CLONES void FillSlotFromValues(const SlotRow& slot, ColumnSpan span, const uint16_t* values,
                                             const uint16_t* above) {
  const int b = SpanBegin(span);
  PixelsSpan(slot.values + b, slot.fillers + b, slot.counts + b, slot.flip, SpanLength(span), values, above);
  FillOutside(slot, span);
}

// r0 and r1 need one pixel more than the span is long, for the right neighbours of its last pixel.
NORVEX_VECTOR_CLONES void FillSlotBilinear(const SlotRow& slot, ColumnSpan span, const uint16_t* r0, const uint16_t* r1,
                                           BilinearWeights w) {
  const int b = SpanBegin(span);
  BilinearSpan(slot.values + b, slot.fillers + b, slot.counts + b, slot.flip, SpanLength(span), r0, r1, w);
  FillOutside(slot, span);
}

// Pixel and median rows alike start at the span's first pixel and hold one entry beyond its
// length. The ceiling is compared with the corner's median only.
NORVEX_VECTOR_CLONES void FillSlotAboveMedian(const SlotRow& slot, ColumnSpan span, const uint16_t* r0,
                                              const uint16_t* r1, const uint16_t* m0, const uint16_t* m1,
                                              BilinearWeights w, uint16_t ceiling, bool useCeiling) {
  const int b = SpanBegin(span);
  AboveMedianSpan(slot.values + b, slot.fillers + b, slot.counts + b, slot.flip, SpanLength(span), r0, r1, m0, m1, w,
                  ceiling, useCeiling);
  FillOutside(slot, span);
}

// Sum and count rise together, so a later division sees only valid pixels. Starting from 0, a
// 32-bit sum has room for 65537 pixels of 65535, more than the 16-bit count can number.
NORVEX_VECTOR_CLONES void AddPixels(uint32_t* sums, uint16_t* counts, int n, const uint16_t* src) {
  uint32_t* __restrict s = sums;
  uint16_t* __restrict c = counts;
  const uint16_t* __restrict p = src;
  for (int i = 0; i < n; ++i) {
    const bool ok = p[i] > 1;
    s[i] += ok ? p[i] : 0u;
    c[i] = static_cast<uint16_t>(c[i] + (ok ? 1 : 0));
  }
}

NORVEX_VECTOR_CLONES void AddBilinear(uint32_t* sums, uint16_t* counts, int n, const uint16_t* r0, const uint16_t* r1,
                                      BilinearWeights w) {
  uint32_t* __restrict s = sums;
  uint16_t* __restrict c = counts;
  const uint16_t* __restrict p0 = r0;
  const uint16_t* __restrict p1 = r1;
  for (int j = 0; j < n; ++j) {
    const uint16_t corner = p0[j];
    const bool ok = corner > 1;
    // The mix is rounded to a pixel before it is added, so the sum is built of the same integers
    // that StoreSlotBilinear would store. It is computed for empty corners too and then dropped by
    // the choice below.
    const uint16_t v = ToPixel(Mix(w, corner, p0[j + 1], p1[j], p1[j + 1]));
    s[j] += ok ? v : 0u;
    c[j] = static_cast<uint16_t>(c[j] + (ok ? 1 : 0));
  }
}

// Raises the count where the pixel stands at least threshold above a usable median, and lowers it
// where the median is 0. With median 100, ceiling 500 and threshold 40, a pixel of 140 counts and
// one of 139 does not.
NORVEX_VECTOR_CLONES void CountFrame(uint16_t* counts, int n, const uint16_t* pixels, const uint16_t* median,
                                     int ceiling, int threshold) {
  uint16_t* __restrict c = counts;
  const uint16_t* __restrict p = pixels;
  const uint16_t* __restrict m = median;
  for (int j = 0; j < n; ++j) {
    const int mj = m[j];
    // Bitwise rather than short-circuit tests keep the loop free of branches.
    const int up = (mj != 0) & (mj <= ceiling) & (p[j] >= mj + threshold);
    // A count of 0 is not lowered, which would wrap to 65535. Up needs a nonzero median and down a
    // zero one, so they exclude each other.
    const int down = (mj == 0) & (c[j] > 0);
    c[j] = static_cast<uint16_t>(c[j] + up - down);
  }
}

NORVEX_VECTOR_CLONES void CountFrameSpread(uint16_t* counts, int n, const uint16_t* pixels, const uint16_t* median,
                                           const uint16_t* spread, float threshold) {
  uint16_t* __restrict c = counts;
  const uint16_t* __restrict p = pixels;
  const uint16_t* __restrict m = median;
  const uint16_t* __restrict s = spread;
  for (int j = 0; j < n; ++j) {
    const int mj = m[j];
    // The negated comparison is deliberate in effect: if either side is a NaN, threshold > x is
    // false and the frame counts. Written as x >= threshold, such a pixel would be left out.
    const int up = (mj != 0) & !(threshold > SpreadUnits(p[j] - mj, s[j]));
    const int down = (mj == 0) & (c[j] > 0);
    c[j] = static_cast<uint16_t>(c[j] + up - down);
  }
}

NORVEX_VECTOR_CLONES void CountFrameFloor(uint16_t* counts, int n, const uint16_t* pixels, const uint16_t* median,
                                          const uint16_t* floor) {
  uint16_t* __restrict c = counts;
  const uint16_t* __restrict p = pixels;
  const uint16_t* __restrict m = median;
  const uint16_t* __restrict f = floor;
  for (int j = 0; j < n; ++j) {
    // A floor of 0 switches the pixel off; without that test it would be reached by any value.
    const uint16_t up = (f[j] != 0) & (p[j] >= f[j]);
    // Here up and down can both be 1, since one looks at the floor and the other at the median:
    // floor 50, pixel 60, median 0 and count 3 leave 3. With count 0 there is no down, and the
    // result is 1.
    const uint16_t down = (m[j] == 0) & (c[j] > 0);
    c[j] = static_cast<uint16_t>(c[j] + up - down);
  }
}

// The up half of CountFrameFloor on its own. It needs no median, so the marks can be made before
// the median row is known.
NORVEX_VECTOR_CLONES void MarkFloorReached(uint8_t* reached, int n, const uint16_t* pixels, const uint16_t* floor) {
  uint8_t* __restrict r = reached;
  const uint16_t* __restrict p = pixels;
  const uint16_t* __restrict f = floor;
  for (int j = 0; j < n; ++j) r[j] = static_cast<uint8_t>((f[j] != 0) & (p[j] >= f[j]));
}

// The other half: adds the marks and applies the lowering for a zero median. Marks must be 0 or 1,
// because they are added as they stand; with marks from MarkFloorReached the result equals
// CountFrameFloor.
NORVEX_VECTOR_CLONES void CountReachedFrame(uint16_t* counts, int n, const uint8_t* reached, const uint16_t* median) {
  uint16_t* __restrict c = counts;
  const uint8_t* __restrict r = reached;
  const uint16_t* __restrict m = median;
  for (int j = 0; j < n; ++j) {
    const uint16_t down = (m[j] == 0) & (c[j] > 0);
    c[j] = static_cast<uint16_t>(c[j] + r[j] - down);
  }
}

// Adds the marks alone, for sums in which a zero median takes nothing away.
NORVEX_VECTOR_CLONES void AddReached(uint16_t* counts, int n, const uint8_t* reached) {
  uint16_t* __restrict c = counts;
  const uint8_t* __restrict r = reached;
  for (int j = 0; j < n; ++j) c[j] = static_cast<uint16_t>(c[j] + r[j]);
}

NORVEX_VECTOR_CLONES void KeepOpenValid(uint16_t* out, int n, const uint16_t* values, const uint16_t* counts,
                                        const uint8_t* open) {
  // Each output depends only on the inputs at its own index, so the row may be cut into ranges in
  // whatever way suits the vectors.
  OverWholeVectors(n, [&](int begin, int end) { KeepOpenValidRange(out, begin, end, values, counts, open); });
}

NORVEX_VECTOR_CLONES uint16_t RowMaximum(const uint16_t* pixels, int n) { return RangeMaximum(pixels, 0, n); }

// Returns the start of the first run whose maximum reaches level, not the pixel itself: with n =
// 100, run = 32 and the first hit at 70, the answer is 64. The last run is cut at n, and n means
// that no run reached it. run must be positive, or the loop would not advance.
NORVEX_VECTOR_CLONES int FirstRunReaching(const uint16_t* pixels, int n, int run, int level) {
  const uint16_t* __restrict p = pixels;
  for (int x0 = 0; x0 < n; x0 += run) {
    const int x1 = n - x0 < run ? n : x0 + run;
    if (RangeMaximum(p, x0, x1) >= level) return x0;
  }
  return n;
}

// dst takes part in the comparison, so it must hold a valid row, or zeros, before the first call.
NORVEX_VECTOR_CLONES void MaxRow(uint16_t* dst, const uint16_t* src, int n) {
  uint16_t* __restrict d = dst;
  const uint16_t* __restrict s = src;
  for (int i = 0; i < n; ++i) d[i] = d[i] < s[i] ? s[i] : d[i];
}

// dst is only written, so it needs no preparation, but it must not overlap a or b.
NORVEX_VECTOR_CLONES void MaxOfRows(uint16_t* dst, const uint16_t* a, const uint16_t* b, int n) {
  uint16_t* __restrict d = dst;
  const uint16_t* __restrict p = a;
  const uint16_t* __restrict q = b;
  for (int i = 0; i < n; ++i) d[i] = p[i] < q[i] ? q[i] : p[i];
}

namespace {

// Indices written to out count from the start of the row, even when from is not 0. Equal
// neighbours are both listed: row 5, 9, 9, 3 with maximum 9 throughout and level 4 gives 1 and 2.
// out needs room for one index per pixel tested.
int ListRowPeaksPlain(const uint16_t* row, const uint16_t* maximum, int n, uint16_t level, int* out, int from) {
  int count = 0;
  for (int i = from; i < n; ++i) {
    if (row[i] >= level && row[i] >= maximum[i]) out[count++] = i;
  }
  return count;
}

#ifdef NORVEX_PIXEL_LANES

// Sixteen pixels a step: one compare against max(level, maximum) and a mask of the lanes that
// reach it; most steps have none.
[[gnu::target("avx2")]] int ListRowPeaksAvx2(const uint16_t* row, const uint16_t* maximum, int n, uint16_t level,
                                             int* out) {
  // The cast only reuses the bits; a level of 40000 still works, because the maximum below
  // compares unsigned.
  const __m256i floor = _mm256_set1_epi16(static_cast<short>(level));
  int count = 0, i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
    const __m256i m =
        _mm256_max_epu16(floor, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(maximum + i)));
    // Two mask bits per lane; the even ones say which lanes reach m.
    unsigned bits = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_max_epu16(p, m), p))) &
                    0x55555555u;
    while (bits != 0) {
      // A hit in lane 3 sets mask bits 6 and 7; the filter leaves bit 6, and 6 >> 1 is 3 again.
      // Clearing the lowest set bit moves on to the next lane, so the indices come out in rising
      // order.
      out[count++] = i + (__builtin_ctz(bits) >> 1);
      bits &= bits - 1;
    }
  }
  // The plain loop finishes the last n - i pixels and appends after the indices already found.
  return count + ListRowPeaksPlain(row, maximum, n, level, out + count, i);
}

#endif

}  // namespace

namespace {

void SumMarksPlain(uint16_t* counts, int n, const uint8_t* const* marks, int count) {
  // Clears first, so the old contents of counts do not matter and no rows of marks give zeros.
  std::fill_n(counts, n, uint16_t{0});
  for (int k = 0; k < count; ++k) AddReached(counts, n, marks[k]);
}

#ifdef NORVEX_PIXEL_LANES

// Columns j .. j + 32 Vectors - 1, summed in bytes over every row of marks and then widened.
template <int Vectors>
[[gnu::target("avx2"), gnu::always_inline]] inline void SumMarksStepAvx2(uint16_t* counts, int j,
                                                                        const uint8_t* const* marks, int count) {
  // The sums stay in registers over all the rows and reach memory once. A byte lane holds at most
  // 255, so with marks of 0 and 1 this form takes up to 255 rows.
  __m256i sum[Vectors];
  for (__m256i& v : sum) v = _mm256_setzero_si256();
  for (int k = 0; k < count; ++k) {
    const uint8_t* m = marks[k] + j;
    for (int v = 0; v < Vectors; ++v) {
      sum[v] = _mm256_add_epi8(sum[v], _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + 32 * v)));
    }
  }
  for (int v = 0; v < Vectors; ++v) {
    uint16_t* c = counts + j + 32 * v;
    // Sixteen bytes widen to sixteen counts, so each vector of sums fills two: its low half goes
    // to columns 0 to 15, its high half to 16 to 31, already in column order.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(c), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(sum[v])));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(c + 16), _mm256_cvtepu8_epi16(_mm256_extracti128_si256(sum[v], 1)));
  }
}

// 128 columns a step while they last, then 32; the last step is done again from n - 32, which
// gives its columns the same counts. Below 32 columns, the plain loops.
[[gnu::target("avx2")]] void SumMarksAvx2(uint16_t* counts, int n, const uint8_t* const* marks, int count) {
  constexpr int kLanes = 32;
  // The overlapping last step starts at n - 32 and would fall before the row for a smaller n.
  if (n < kLanes) {
    SumMarksPlain(counts, n, marks, count);
    return;
  }
  int j = 0;
  // For n = 200 the wide step covers 0 to 127, two narrow ones 128 to 191, and the last 168 to
  // 199. Redoing 168 to 191 is right only because a step stores its sums instead of adding to
  // counts.
  for (; j + 4 * kLanes <= n; j += 4 * kLanes) SumMarksStepAvx2<4>(counts, j, marks, count);
  for (; j + kLanes <= n; j += kLanes) SumMarksStepAvx2<1>(counts, j, marks, count);
  if (j < n) SumMarksStepAvx2<1>(counts, n - kLanes, marks, count);
}

#endif

}  // namespace

void SumMarks(uint16_t* counts, int n, const uint8_t* const* marks, int count) {
  SumMarksOn(RowOpsPath::kAvx2, counts, n, marks, count);
}

// The path is a request: AVX2 is used when asked for and present on the machine, otherwise the
// plain loops run. Both overwrite counts.
void SumMarksOn(RowOpsPath path, uint16_t* counts, int n, const uint8_t* const* marks, int count) {
#ifdef NORVEX_PIXEL_LANES
  if (path == RowOpsPath::kAvx2 && MachineHasAvx2()) {
    SumMarksAvx2(counts, n, marks, count);
    return;
  }
#else
  (void)path;
#endif
  SumMarksPlain(counts, n, marks, count);
}

int ListRowPeaks(const uint16_t* row, const uint16_t* maximum, int n, uint16_t level, int* out) {
  return ListRowPeaksOn(RowOpsPath::kAvx2, row, maximum, n, level, out);
}

// Both forms list the same indices in the same rising order and return how many there are, so
// callers need not know which one ran.
int ListRowPeaksOn(RowOpsPath path, const uint16_t* row, const uint16_t* maximum, int n, uint16_t level, int* out) {
#ifdef NORVEX_PIXEL_LANES
  if (path == RowOpsPath::kAvx2 && MachineHasAvx2()) return ListRowPeaksAvx2(row, maximum, n, level, out);
#else
  (void)path;
#endif
  return ListRowPeaksPlain(row, maximum, n, level, out, 0);
}
