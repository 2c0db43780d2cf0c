// Registration kernels on processor row slices.
#include "compute/registration_kernels.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "compute/bilinear_corners.h"
#include "compute/kernel_args.h"
#include "compute/kernel_table.h"
#include "compute/lanczos_resampling.h"

namespace {

// How one family member reads its source image.
struct Sampler {
  // Members 2, 3 and 4 get the orders 3, 4 and 5. The table, its length and the threshold below
  // are set for these members only.
  int order = -1;  // Lanczos order, or -1 for bilinear (member 0) and bicubic (member 1)
  int member = 0;
  const float* table = nullptr;
  int tableLength = 0;
  float threshold = 0;

  // Positions are in source pixels. The result is not yet limited to the 16-bit range;
  // ToRegisteredPixel does that.
  double At(const uint16_t* pixels, int width, int height, double x, double y) const {
    if (member == 0) return SampleBilinearU16(pixels, width, height, x, y);
    if (member == 1) return SampleBicubicU16(pixels, width, height, x, y);
    return SampleLanczos2D(pixels, width, height, table, tableLength, order, x, y, threshold);
  }
};

// The negated compare also sends a NaN to 0. Both limits are tested before the cast, since
// converting an out-of-range double to an integer is undefined. The fraction is cut off, not
// rounded: 12.9 becomes 12.
uint16_t ToRegisteredPixel(double value) {
  if (!(value > 0)) return 0;
  if (value >= 65535.0) return 65535;
  return static_cast<uint16_t>(value);
}

// Member of a family from the kernel id; the Lanczos members read table, length and threshold
// from the three arguments starting at `tableArg`.
Sampler MakeSampler(const ComputePass& pass, int32_t firstId, int tableArg, int lengthArg, int thresholdArg) {
  // The member is the distance from the family's first id, so a family's five ids must be
  // consecutive, in the order bilinear, bicubic, Lanczos-3, -4, -5. Kernel 19 with first id 17
  // gives member 2 and order 3.
  Sampler sampler;
  sampler.member = pass.GetKernel() - firstId;
  if (sampler.member >= 2) {
    sampler.order = sampler.member + 1;
    sampler.table = kernel_args::FloatBuffer(pass, tableArg);
    sampler.tableLength = kernel_args::Int(pass, lengthArg);
    sampler.threshold = kernel_args::Float(pass, thresholdArg);
  }
  return sampler;
}

// Shift and rotation about a centre, with an optional distortion-correction grid.
struct RigidMapping {
  // The defaults describe the identity mapping without a grid, so a kernel fills in only what its
  // arguments supply.
  int cx = 0, cy = 0;
  float shiftX = 0, shiftY = 0, cosine = 1, sine = 0;
  const float* gridX = nullptr;
  const float* gridY = nullptr;
  int nx = 0, ny = 0, step = 0;

  // Maps an output pixel back to its source position. b is measured upwards from the centre
  // although rows count downwards, and sy turns it back. With centre (10, 10), cosine 0, sine 1
  // and no shift, pixel (12, 10) has a = 2, b = 0 and reads from (10, 8).
  void Source(int x, int y, float& sx, float& sy) const {
    const float a = static_cast<float>(x - cx), b = static_cast<float>(cy - y);
    sx = a * cosine - b * sine + static_cast<float>(cx) + shiftX;
    sy = static_cast<float>(cy) - (a * sine + b * cosine) + shiftY;
    // RegisterKernel leaves the grids null and stops here with the plain rigid position.
    if (gridX == nullptr || gridY == nullptr || nx <= 0 || ny <= 0 || step <= 0) return;
    // Adding 0.5 before truncating picks the nearest node: with step 100, row 149 takes node 1 and
    // row 150 node 2. The clamp lets pixels past the last node reuse it. The node is looked up at
    // the output pixel, not at the rotated position.
    const int j = std::clamp(static_cast<int>(static_cast<float>(y) / step + 0.5f), 0, ny - 1);
    const int i = std::clamp(static_cast<int>(static_cast<float>(x) / step + 0.5f), 0, nx - 1);
    const size_t node = static_cast<size_t>(j) * static_cast<size_t>(nx) + static_cast<size_t>(i);
    sx += gridX[node];
    sy += gridY[node];
  }
};

// Shared loop of the two rigid families. Source and output have the same size, and only rows the
// task owns are written. `in` and `out` must be different buffers, because a pixel may read source
// rows that were already produced.
void RunRigid(const CpuSliceTask& task, const RigidMapping& mapping, const Sampler& sampler, const uint16_t* in,
              uint16_t* out, int width, int height) {
  if (in == nullptr || out == nullptr || width <= 0 || height <= 0) return;
  for (int y = 0; y < height; ++y) {
    if (!task.OwnsRow(y)) continue;
    uint16_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      float sx = 0, sy = 0;
      mapping.Source(x, y, sx, sy);
      row[x] = ToRegisteredPixel(sampler.At(in, width, height, sx, sy));
    }
  }
}

// The id passed to MakeSampler must be the first of this family, otherwise the member and the
// Lanczos order come out wrong.
void RegisterKernel(const CpuSliceTask& task) {  // 17..21
  const ComputePass& pass = *task.pass;
  RigidMapping mapping;
  mapping.cx = kernel_args::Int(pass, 4);
  mapping.cy = kernel_args::Int(pass, 5);
  mapping.shiftX = kernel_args::Float(pass, 6);
  mapping.shiftY = kernel_args::Float(pass, 7);
  mapping.cosine = kernel_args::Float(pass, 8);
  mapping.sine = kernel_args::Float(pass, 9);
  RunRigid(task, mapping, MakeSampler(pass, k_align_reg_bilinear, 10, 11, 12), kernel_args::Buffer16(pass, 0),
           kernel_args::Buffer16(pass, 1), kernel_args::Int(pass, 2), kernel_args::Int(pass, 3));
}

// The five grid arguments at 2 to 6 push everything from the width onwards five places up compared
// with RegisterKernel: width from 2 to 7, centre from 4 to 9, Lanczos table from 10 to 15.
void RegisterCorrectedKernel(const CpuSliceTask& task) {  // 22..26
  const ComputePass& pass = *task.pass;
  RigidMapping mapping;
  mapping.gridX = kernel_args::FloatBuffer(pass, 2);
  mapping.gridY = kernel_args::FloatBuffer(pass, 3);
  mapping.nx = kernel_args::Int(pass, 4);
  mapping.ny = kernel_args::Int(pass, 5);
  mapping.step = kernel_args::Int(pass, 6);
  mapping.cx = kernel_args::Int(pass, 9);
  mapping.cy = kernel_args::Int(pass, 10);
  mapping.shiftX = kernel_args::Float(pass, 11);
  mapping.shiftY = kernel_args::Float(pass, 12);
  mapping.cosine = kernel_args::Float(pass, 13);
  mapping.sine = kernel_args::Float(pass, 14);
  RunRigid(task, mapping, MakeSampler(pass, k_align_reg_dc_bilinear, 15, 16, 17), kernel_args::Buffer16(pass, 0),
           kernel_args::Buffer16(pass, 1), kernel_args::Int(pass, 7), kernel_args::Int(pass, 8));
}

// Here the grids hold absolute source positions, not offsets, and are interpolated between nodes
// instead of taking the nearest one. The Lanczos arguments are scattered among the others, at 2, 5
// and 10.
void RegisterThroughGridKernel(const CpuSliceTask& task) {  // 27..31
  const ComputePass& pass = *task.pass;
  const uint16_t* in = kernel_args::Buffer16(pass, 0);
  uint16_t* out = kernel_args::Buffer16(pass, 1);
  const float* gridX = kernel_args::FloatBuffer(pass, 3);
  const float* gridY = kernel_args::FloatBuffer(pass, 4);
  const int gw = kernel_args::Int(pass, 6), gh = kernel_args::Int(pass, 7), step = kernel_args::Int(pass, 8);
  const bool flip = kernel_args::Int(pass, 9) != 0;
  const int width = kernel_args::Int(pass, 11), height = kernel_args::Int(pass, 12);
  const Sampler sampler = MakeSampler(pass, k_align_wcs_bilinear, 2, 5, 10);
  if (in == nullptr || out == nullptr || gridX == nullptr || gridY == nullptr || width <= 0 || height <= 0) return;
  for (int y = 0; y < height; ++y) {
    if (!task.OwnsRow(y)) continue;
    uint16_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = 0; x < width; ++x) {
      double sx = 0, sy = 0;
      // The two results are not adjacent in the parameter list: sx comes before the coordinates
      // and sy after them.
      SampleFloatPlanesBilinear(gridX, gridY, gw, gh, step, sx, static_cast<float>(x), static_cast<float>(y), sy);
      // With the flag set, both coordinates are rounded to single precision and lowered by one, so
      // a grid value of 100 reads pixel 99. Without it they keep double precision.
      if (flip) {
        sx = static_cast<float>(sx) - 1.0f;
        sy = static_cast<float>(sy) - 1.0f;
      }
      row[x] = ToRegisteredPixel(sampler.At(in, width, height, sx, sy));
    }
  }
}

// Interpolates between p1 (t = 0) and p2 (t = 1); p0 and p3 only shape the slopes. The curve can
// leave the range of its inputs: 0, 100, 100, 0 at t = 0.5 gives 112.5.
float CatmullRom(float p0, float p1, float p2, float p3, float t) {
  return p1 + t * (p2 - p0) / 2 + t * t * (p0 - 2.5f * p1 + 2 * p2 - 0.5f * p3) +
         t * t * t * (1.5f * p1 - 1.5f * p2 + 0.5f * p3 - 0.5f * p0);
}

// A kernel finds its own member from its id, so all five ids of a family share one function.
const std::array<CpuKernelEntry, 15> kRegistrationKernels = {{
    {k_align_reg_bilinear, RegisterKernel},
    {k_align_reg_bicubic, RegisterKernel},
    {k_align_reg_lanczos3, RegisterKernel},
    {k_align_reg_lanczos4, RegisterKernel},
    {k_align_reg_lanczos5, RegisterKernel},
    {k_align_reg_dc_bilinear, RegisterCorrectedKernel},
    {k_align_reg_dc_bicubic, RegisterCorrectedKernel},
    {k_align_reg_dc_lanczos3, RegisterCorrectedKernel},
    {k_align_reg_dc_lanczos4, RegisterCorrectedKernel},
    {k_align_reg_dc_lanczos5, RegisterCorrectedKernel},
    {k_align_wcs_bilinear, RegisterThroughGridKernel},
    {k_align_wcs_bicubic, RegisterThroughGridKernel},
    {k_align_wcs_lanczos3, RegisterThroughGridKernel},
    {k_align_wcs_lanczos4, RegisterThroughGridKernel},
    {k_align_wcs_lanczos5, RegisterThroughGridKernel},
}};

}  // namespace

double SampleBilinearU16(const uint16_t* pixels, int width, int height, double x, double y) {
  return BilinearCorners(pixels, width, height, x, y);
}

double SampleBicubicU16(const uint16_t* pixels, int width, int height, double x, double y) {
  // The 4 x 4 neighbourhood runs from ix - 1 to ix + 2. For width 10, x < 8 keeps ix at 7 or less
  // and the last column read at 9. The negated form also rejects NaN before the casts, and a side
  // shorter than 5 pixels always gives 0.
  if (pixels == nullptr || !(x >= 2.0 && x < width - 2.0 && y >= 2.0 && y < height - 2.0)) return 0.0;
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  const float fx = static_cast<float>(x - ix), fy = static_cast<float>(y - iy);
  std::array<float, 4> rows{};
  // Four rows are interpolated along x first, then their results along y. For y = 5.25 these are
  // rows 4 to 7, combined with fy = 0.25.
  for (int r = 0; r < 4; ++r) {
    const uint16_t* row = pixels + static_cast<size_t>(iy - 1 + r) * static_cast<size_t>(width) + (ix - 1);
    rows[r] = CatmullRom(row[0], row[1], row[2], row[3], fx);
  }
  return CatmullRom(rows[0], rows[1], rows[2], rows[3], fy);
}

// Both planes are read at the same node coordinates: x = 150 with step 100 gives u = 1.5, halfway
// between nodes 1 and 2.
void SampleFloatPlanesBilinear(const float planeX[], const float planeY[], int gw, int gh, int step, double& outX,
                               float x, float y, double& outY) {
  // Both results are set before the step check, so a step of zero or less yields (0, 0) without
  // dividing.
  outX = outY = 0.0;
  if (step <= 0) return;
  const double u = static_cast<double>(x) / step, v = static_cast<double>(y) / step;
  outX = BilinearGridNodes(planeX, gw, gh, u, v);
  outY = BilinearGridNodes(planeY, gw, gh, u, v);
}

std::span<const CpuKernelEntry> RegistrationCpuKernels() { return kRegistrationKernels; }
