// The table entries of the stacking kernels.
#include "compute/stacking_kernels.h"

#include <array>

#include "compute/kernel_table.h"

// Pairs kernel ids with the functions that run one row slice of each, in a table built at compile
// time and handed out as a view.
std::span<const CpuKernelEntry> StackingCpuKernels() {
  // The size must follow the list: an extra entry fails to compile, but a missing one leaves a
  // default entry at the end of the span.
  static constexpr std::array<CpuKernelEntry, 16> kEntries = {{
      {k_stack_count, &StackCountKernel},
      {k_stack_count_spread, &StackCountSpreadKernel},
      {k_stack_median_zero, &StackMedianZeroKernel},
      {k_stack_median_motion, &StackMedianMotionKernel},
      {k_stack_median_abv, &StackMedianAboveKernel},
      {k_stack_median_abv_spread, &StackMedianAboveSpreadKernel},
      {k_stack_max_zero, &StackMaxZeroKernel},
      {k_stack_max_motion, &StackMaxMotionKernel},
      {k_stack_avg_zero, &StackAverageZeroKernel},
      {k_stack_avg_motion, &StackAverageMotionKernel},
      {k_stack_spread_zero, &StackSpreadZeroKernel},
      {k_stack_spread9_zero, &StackSpread9ZeroKernel},
      {k_stack_ksigma_regular_zero, &StackKappaSigmaZeroKernel},
      {k_stack_ksigma_regular_motion, &StackKappaSigmaMotionKernel},
      {k_stack_ksigma_median_zero, &StackKappaSigmaMedianZeroKernel},
      {k_stack_ksigma_median_motion, &StackKappaSigmaMedianMotionKernel},
  }};
  // The span does not own the entries; it outlives this call because the array is static.
  return kEntries;
}
