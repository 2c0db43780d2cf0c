/*
 * Runs one debayer kernel on processor slices: the mosaic goes into layer 24, out of the way of
 * the three output planes, which come back as layers 0 to 2.
 */
#include "support/debayer_run.h"

#include "compute/compute_pass.h"
#include "support/stack_test_set.h"

namespace testsupport {

std::array<std::vector<uint16_t>, 3> RunDebayerKernel(int kernel, const std::vector<uint16_t>& mosaic, int width,
                                                      int height, int patternKind, int slices) {
  constexpr int32_t kRawLayer = 24;
  StackTestSet set(width, height, 1, slices);
  set.SetLayer(kRawLayer, mosaic);
  ComputePass& pass = set.Pass();
  ComputeLayer* raw = pass.FindLayer(&set.Context(), kRawLayer, false, nullptr);
  ComputeLayer* out[3];
  // Superpixel kernels write only part of each output layer, so clearing first keeps leftovers out
  // of the rest.
  for (int i = 0; i < 3; ++i) out[i] = pass.GetClearedLayer(&set.Context(), i);
  pass.Debayer(kernel, raw, out[0], out[1], out[2], width, height, patternKind);
  return {set.Layer(0), set.Layer(1), set.Layer(2)};
}

}  // namespace testsupport
