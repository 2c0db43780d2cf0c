// The drizzle kernel on processor row slices.
#include "compute/drizzle_kernel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/kernel_args.h"
#include "compute/kernel_table.h"
#include "compute/registration_kernels.h"

namespace {

// An image turned by about 180 degrees against the reference runs its grid positions from the
// upper corner of the box downwards; one pixel back along both axes puts its drop on the same
// input pixel as an unturned image's.
constexpr float kDrizzleFlipShift = 1.0f;
// A drop below this many counts carries no signal and is left out of the pixel.
constexpr float kDrizzleMinDrop = 2.0f;

// The negated comparison also turns a NaN into 0, which `value <= 0` would let through to the
// cast.
uint16_t DrizzleToPixel(double value) {
  if (!(value > 0)) return 0;
  if (value >= 65535.0) return 65535;
  return static_cast<uint16_t>(value);
}

// The arguments of one drizzle pass, as borrowed pointers and sizes. DrizzleRow indexes them
// without further checks, so it may run only after Read has returned true.
struct DrizzleArgs {
  const uint16_t* images = nullptr;
  uint16_t* out = nullptr;
  int scale = 1;
  int method = 0;
  float factor = 1;
  const int32_t* flip = nullptr;
  const int32_t* include = nullptr;
  const float* gridX = nullptr;
  const float* gridY = nullptr;
  int gw = 0, gh = 0, step = 0;
  int width = 0, height = 0;
  int count = 0;

  // False when an array is missing or a buffer is smaller than the sizes say.
  bool Read(const ComputePass& pass) {
    images = static_cast<const uint16_t*>(pass.GetArgHost(0));
    const KernelArg* outArg = pass.GetArg(1);
    out = outArg != nullptr ? static_cast<uint16_t*>(outArg->m_pHost) : nullptr;
    scale = kernel_args::Int(pass, 2);
    method = kernel_args::Int(pass, 3);
    factor = kernel_args::Float(pass, 4);
    flip = static_cast<const int32_t*>(pass.GetArgHost(5));
    include = static_cast<const int32_t*>(pass.GetArgHost(6));
    gridX = kernel_args::FloatBuffer(pass, 7);
    gridY = kernel_args::FloatBuffer(pass, 8);
    gw = kernel_args::Int(pass, 9);
    gh = kernel_args::Int(pass, 10);
    step = kernel_args::Int(pass, 11);
    width = kernel_args::Int(pass, 12);
    height = kernel_args::Int(pass, 13);
    const GpuContext* context = pass.GetGpuContext();
    count = context != nullptr ? std::max(context->GetLayerCount(), 0) : 0;
    if (out == nullptr || scale < 1 || width <= 0 || height <= 0 || gw <= 0 || gh <= 0 || step <= 0) return false;
    const size_t plane = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Scale enlarges both axes and a pixel takes two bytes: 100 x 50 at scale 2 needs 5000 * 4 * 2
    // = 40000 bytes.
    const size_t outBytes = plane * static_cast<size_t>(scale) * static_cast<size_t>(scale) * 2;
    if (outArg->m_pOwner != nullptr && outArg->m_pOwner->m_nBytes < outBytes) return false;
    // Without images the input arrays are not needed: DrizzleRow then finds no drops and writes
    // zeros with either method.
    if (count == 0) return true;
    // A count above zero implies a context, so it can be dereferenced here.
    return images != nullptr && flip != nullptr && include != nullptr && gridX != nullptr && gridY != nullptr &&
           context->GetBufferBytes() >= plane * static_cast<size_t>(count) * 2;
  }
};

// Fills one output row by working backwards: each output pixel's corners are mapped through every
// included image's grid, DropBox gathers the input under the resulting box, and the drops are
// combined as a mean or a median. `counted` is scratch space, emptied for each pixel and reused to
// avoid allocations.
void DrizzleRow(const DrizzleArgs& a, int y, std::vector<uint16_t>& counted) {
  const int outWidth = a.width * a.scale;
  const size_t plane = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
  const size_t cells = static_cast<size_t>(a.gw) * static_cast<size_t>(a.gh);
  uint16_t* row = a.out + static_cast<size_t>(y) * static_cast<size_t>(outWidth);
  for (int x = 0; x < outWidth; ++x) {
    double totalWeight = 0, totalValue = 0;
    counted.clear();
    for (int k = 0; k < a.count; ++k) {
      if (a.include[k] == 0) continue;
      // The grids hold one plane of gw x gh positions per image, in the same order as the images.
      const float* px = a.gridX + cells * static_cast<size_t>(k);
      const float* py = a.gridY + cells * static_cast<size_t>(k);
      double x00 = 0, y00 = 0, x10 = 0, y10 = 0, x11 = 0, y11 = 0;
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      SampleFloatPlanesBilinear(px, py, a.gw, a.gh, a.step, x00, fx, fy, y00);
      SampleFloatPlanesBilinear(px, py, a.gw, a.gh, a.step, x10, fx + 1.0f, fy, y10);
      SampleFloatPlanesBilinear(px, py, a.gw, a.gh, a.step, x11, fx + 1.0f, fy + 1.0f, y11);
      // The box is parallel to the input axes: its width comes from two corners along x, its
      // height from two opposite corners. Minimum and maximum are needed because a turned image
      // maps the corners in reverse order.
      float left = static_cast<float>(std::min(x00, x10)), right = static_cast<float>(std::max(x00, x10));
      float bottom = static_cast<float>(std::min(y00, y11)), top = static_cast<float>(std::max(y00, y11));
      if (a.flip[k] != 0) {
        left -= kDrizzleFlipShift;
        right -= kDrizzleFlipShift;
        bottom -= kDrizzleFlipShift;
        top -= kDrizzleFlipShift;
      }
      const DrizzleDrop drop =
          DropBox(a.images + plane * static_cast<size_t>(k), a.width, a.height, left, right, bottom, top, a.factor);
      // Skipping before the sums keeps both value and weight of a rejected drop out, so an image
      // that does not reach this pixel does not darken the mean. The negated test also rejects a
      // NaN.
      if (!(drop.value >= kDrizzleMinDrop)) continue;
      totalWeight += drop.weight;
      totalValue += drop.value;
      counted.push_back(DrizzleToPixel(std::trunc(drop.value)));
    }
    // The mean divides summed values by summed areas, so a partly covered drop counts in
    // proportion: values 100 and 60 with areas 0.25 and 0.15 give 160 / 0.4 = 400. The median
    // ranks the drop values themselves, undivided.
    if (a.method == 0) {
      row[x] = totalWeight > 0 ? DrizzleToPixel(std::trunc(totalValue / totalWeight)) : 0;
    } else {
      row[x] = DrizzleMedian(counted);
    }
  }
}

void DrizzleKernel(const CpuSliceTask& task) {  // 32
  DrizzleArgs args;
  if (!args.Read(*task.pass)) return;
  // One list of per-image values per slice.
  std::vector<uint16_t> counted;
  // A pixel adds at most one value per image, so this capacity is never exceeded while the rows
  // run.
  counted.reserve(static_cast<size_t>(args.count));
  const int outHeight = args.height * args.scale;
  for (int y = 0; y < outHeight; ++y) {
    if (task.OwnsRow(y)) DrizzleRow(args, y, counted);
  }
}

const std::array<CpuKernelEntry, 1> kDrizzleKernels = {{{k_align_wcs_drizzle, DrizzleKernel}}};

}  // namespace

// Intersects the box with a 2 x 2 block of cells around its centre and sums pixel times overlap
// area times the squared factor; the weight is the overlap area alone. At non-negative centres the
// block holds any box up to one pixel wide and high, and parts of a larger box outside it are not
// counted.
DrizzleDrop DropBox(const uint16_t* pixels, int width, int height, float left, float right, float bottom, float top,
                    float factor) {
  DrizzleDrop drop;
  const float cx = (left + right) / 2, cy = (bottom + top) / 2;
  // The base cell: the pixel boundary at or below the box's centre, one lower when the centre lies
  // in the lower half of its cell.
  float sx = std::trunc(cx), sy = std::trunc(cy);
  // For a box from 10.2 to 10.7 the centre is 10.45, below 10.5, so the block starts at 9 and
  // spans 9 to 11. Cell 9 has no overlap and cell 10 gets a width of 0.5.
  if (cx < sx + 0.5f) sx -= 1;
  if (cy < sy + 0.5f) sy -= 1;
  const double f2 = static_cast<double>(factor) * static_cast<double>(factor);
  double value = 0;
  static constexpr int kDi[4] = {0, 1, 1, 0}, kDj[4] = {0, 0, 1, 1};
  for (int n = 0; n < 4; ++n) {
    const float cellLeft = sx + static_cast<float>(kDi[n]), cellBottom = sy + static_cast<float>(kDj[n]);
    const float w = std::min(right, cellLeft + 1) - std::max(left, cellLeft);
    const float h = std::min(top, cellBottom + 1) - std::max(bottom, cellBottom);
    // Cells beside the box give negative extents. Both are tested, because two negatives would
    // multiply to a positive area.
    if (!(w > 0 && h > 0)) continue;
    const double column = static_cast<double>(cellLeft) + 1, line = static_cast<double>(cellBottom) + 1;
    // The cell starting at c reads pixel c + 1, so cell -1 reads column 0. The range is checked
    // before the conversion to an unsigned index, and overlap outside the image adds neither value
    // nor weight.
    if (!(column >= 0 && column < width && line >= 0 && line < height)) continue;
    const double area = static_cast<double>(w) * static_cast<double>(h);
    const size_t index = static_cast<size_t>(line) * static_cast<size_t>(width) + static_cast<size_t>(column);
    value += pixels[index] * area * f2;
    drop.weight += area;
  }
  drop.value = static_cast<float>(value);
  return drop;
}

// Sorts the caller's list in place. An even count takes the truncated mean of the middle two, so
// 10 and 21 give 15; an empty list gives 0.
uint16_t DrizzleMedian(std::vector<uint16_t>& values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  if (n % 2 == 1) return values[n / 2];
  // The sum is formed in 32 bits since it can exceed a pixel's range: 40000 + 30000 = 70000,
  // halved to 35000.
  return static_cast<uint16_t>((static_cast<uint32_t>(values[n / 2 - 1]) + values[n / 2]) / 2);
}

std::span<const CpuKernelEntry> DrizzleCpuKernels() { return kDrizzleKernels; }
