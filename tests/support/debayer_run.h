// Running one debayer kernel over a mosaic on processor slices, for the kernel and reference tests.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace testsupport {

// The three output layers (W x H each; superpixel kernels fill the first W / 2 x H / 2 values)
// of `kernel` over the W x H mosaic with the pattern kind, run in `slices` processor slices.
std::array<std::vector<uint16_t>, 3> RunDebayerKernel(int kernel, const std::vector<uint16_t>& mosaic, int width,
                                                      int height, int patternKind, int slices = 1);

}  // namespace testsupport
