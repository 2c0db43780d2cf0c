// Geometric resampling of the image object: the registration kernels on the compute pass, the
// processor rotation and the cropping of an image's border.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/kernel_table.h"
#include "image/img_data.h"

namespace {

// Depends on the Lanczos methods having consecutive values from TRANSFORM_LANCZOS3 to
// TRANSFORM_LANCZOS5.
bool IsLanczos(int32_t method) { return method >= TRANSFORM_LANCZOS3 && method <= TRANSFORM_LANCZOS5; }

// Host arrays handed to a kernel as buffer arguments, with the device copies they need for the
// length of one run.
class HostArrayArgs {
 public:
  explicit HostArrayArgs(ComputePass& pass) : pass_(pass) {}
  ~HostArrayArgs() = default;
  HostArrayArgs(const HostArrayArgs&) = delete;
  HostArrayArgs& operator=(const HostArrayArgs&) = delete;

  // Each call adds exactly one argument, even for a null or empty array or when neither device
  // applies, so the arguments added later keep their positions in the kernel's list.
  void Add(const void* host, size_t bytes) {
    void* data = const_cast<void*>(host);  // kernels only read these arrays
    const GpuContext* context = pass_.GetGpuContext();
    if (context != nullptr && context->GetClContext() != nullptr && host != nullptr && bytes > 0) {
      cl_.push_back(pass_.CreateClBufferFromHost(host, bytes));
      pass_.AddClBufferArg(data, cl_.back().get(), nullptr);
    } else if (context != nullptr && context->IsMetal() && host != nullptr && bytes > 0) {
      pass_.AddMetalBufferArg(data, pass_.CreateMetalBufferFromHost(host, bytes), nullptr);
    } else {
      pass_.AddClBufferArg(data, nullptr, nullptr);
    }
  }

 private:
  ComputePass& pass_;
  // Must outlive the run, since the pass is handed only the raw handles; hence the callers declare
  // the holder before Run and clear the pass's arguments before it goes.
  std::vector<ClMem> cl_;  // released after the run, when this object goes
};

// Bilinear value of the plane at (x, y), where pixel k sits at coordinate k; neighbours outside
// the plane count as 0.
double SampleBilinear(const uint16_t* plane, int width, int height, double x, double y) {
  const double fx = std::floor(x), fy = std::floor(y);
  // Tested before the casts to int, so that NaN and values beyond the int range never reach them.
  // -1 is let through because the neighbour at 0 still counts: x = -0.25 has fx = -1 and ax =
  // 0.75, so pixel 0 contributes three quarters.
  if (!(fx >= -1 && fy >= -1 && fx < width && fy < height)) return 0;
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const double ax = x - fx, ay = y - fy;
  auto at = [&](int i, int j) -> double {
    if (i < 0 || j < 0 || i >= width || j >= height) return 0;
    return plane[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)];
  };
  return (1 - ax) * (1 - ay) * at(x0, y0) + ax * (1 - ay) * at(x0 + 1, y0) + (1 - ax) * ay * at(x0, y0 + 1) +
         ax * ay * at(x0 + 1, y0 + 1);
}

}  // namespace

// The kernel ids of each family must follow the order of the methods without gaps, as the method's
// distance from TRANSFORM_BILINEAR is added to the family's first id. An unknown method gives -1.
int32_t GetTransformKernelId(int32_t method, bool withDistortion) {
  if (method < TRANSFORM_BILINEAR || method > TRANSFORM_LANCZOS5) return -1;
  const int32_t first = withDistortion ? k_align_reg_dc_bilinear : k_align_reg_bilinear;
  return first + (method - TRANSFORM_BILINEAR);
}

// Works backwards: for each destination pixel it finds the source position to sample, so no holes
// arise. With rotation 0 and shiftX 1, destination pixel 10 takes source pixel 11 and the picture
// moves left. The rotation is in radians. The planes must not overlap, since the destination is
// cleared before the source is read.
void RotateShiftBilinear(const uint16_t* source, uint16_t* destination, int width, int height, double shiftX,
                         double shiftY, double rotation) {
  if (width <= 0 || height <= 0) return;
  std::fill_n(destination, static_cast<size_t>(width) * static_cast<size_t>(height), uint16_t{0});
  const double c = std::cos(rotation), s = std::sin(rotation);
  const int halfW = width / 2, halfH = height / 2;
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      // v counts upwards while rows count downwards; the y formula below turns it back into a row.
      const double u = i - halfW, v = halfH - j;
      const double x = u * c - v * s + halfW + shiftX;
      const double y = halfH - (v * c + u * s) + shiftY;
      const double value = SampleBilinear(source, width, height, x, y);
      destination[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)] =
          static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
    }
  }
}

void CImgData::TransformLayer(int32_t method, int32_t source, int32_t destination, int width, int height,
                              double shiftX, double shiftY, double rotation, float lanczosParameter,
                              const TRANSFORM_OPTIONS& options) {
  int centreX = options.centreX, centreY = options.centreY;
  // The image's middle is used only if both coordinates are left at the default; a single default
  // value is passed on as it is.
  if (centreX == kTransformCentreDefault && centreY == kTransformCentreDefault) {
    centreX = width / 2;
    centreY = height / 2;
  }
  if (options.flipCorrection) {
    shiftX -= 1;
    shiftY -= 1;
  }
  ComputePass& pass = *m_pComputePass;
  PrepareComputePass(nullptr, options.cpuSlices);
  pass.SetReadBack(true);
  // The presence of a distortion grid selects the kernel family here and adds the grid's arguments
  // below. Both must hang on the same condition, or the argument list would not fit the kernel.
  pass.SetKernel(GetTransformKernelId(method, options.distortion != nullptr));
  pass.SetError(COMPUTE_OK);
  ComputeLayer* output = pass.GetClearedLayer(m_pContext, destination);

  HostArrayArgs arrays(pass);
  pass.AddLayerArg(pass.FindLayer(m_pContext, source, false, nullptr));
  pass.AddLayerArg(output);
  if (const DISTORTION_GRID* grid = options.distortion) {
    // Negative sizes are raised to 0 before the conversion, as they would otherwise turn into huge
    // unsigned counts; the arrays are then passed without a device copy.
    const size_t cells = static_cast<size_t>(std::max(grid->a, 0)) * static_cast<size_t>(std::max(grid->b, 0));
    arrays.Add(grid->dx, cells * sizeof(float));
    arrays.Add(grid->dy, cells * sizeof(float));
    pass.AddIntArg(grid->a);
    pass.AddIntArg(grid->b);
    pass.AddIntArg(grid->step);
  }
  pass.AddIntArg(width);
  pass.AddIntArg(height);
  pass.AddIntArg(centreX);
  pass.AddIntArg(centreY);
  pass.AddFloatArg(static_cast<float>(shiftX));
  pass.AddFloatArg(static_cast<float>(shiftY));
  pass.AddFloatArg(static_cast<float>(std::cos(rotation)));
  pass.AddFloatArg(static_cast<float>(std::sin(rotation)));
  // Only the Lanczos kernels take the table, its length and the parameter, so these come last and
  // the bilinear argument list simply ends earlier.
  if (IsLanczos(method)) {
    arrays.Add(options.interpolationTable,
               static_cast<size_t>(std::max(options.tableLength, 0)) * sizeof(float));
    pass.AddIntArg(options.tableLength);
    pass.AddFloatArg(lanczosParameter);
  }
  pass.Run();
  pass.ClearArgs();
}

// Resamples through a grid of coordinates, gx * gy floats for each axis, instead of a shift and an
// angle. The table is passed for every kernel id here. The return value is a constant and says
// nothing about the run.
bool CImgData::RunWcsAlignKernel(int32_t source, int32_t destination, int width, int height, float parameter,
                                 const WCS_ALIGN_PARAMS& params) {
  ComputePass& pass = *m_pComputePass;
  PrepareComputePass(nullptr, params.cpuSlices);
  pass.SetReadBack(true);
  pass.SetKernel(params.kernelId);
  pass.SetError(COMPUTE_OK);
  ComputeLayer* output = pass.GetClearedLayer(m_pContext, destination);
  const size_t cells = static_cast<size_t>(std::max(params.gx, 0)) * static_cast<size_t>(std::max(params.gy, 0));
  HostArrayArgs arrays(pass);
  pass.AddLayerArg(pass.FindLayer(m_pContext, source, false, nullptr));
  pass.AddLayerArg(output);
  arrays.Add(params.table, static_cast<size_t>(std::max(params.tableLength, 0)) * sizeof(float));
  arrays.Add(params.gridX, cells * sizeof(float));
  arrays.Add(params.gridY, cells * sizeof(float));
  pass.AddIntArg(params.tableLength);
  pass.AddIntArg(params.gx);
  pass.AddIntArg(params.gy);
  pass.AddIntArg(params.gridStep);
  pass.AddIntArg(params.flip ? 1 : 0);
  pass.AddFloatArg(parameter);
  pass.AddIntArg(width);
  pass.AddIntArg(height);
  pass.Run();
  pass.ClearArgs();
  return true;
}

// Unlike the other two, it hands the kernel the whole global buffer, so that all frames feed one
// destination layer.
bool CImgData::RunDrizzleKernel(int32_t destination, int32_t int1, int32_t int2, int32_t value1, int32_t value2,
                                float parameter, const DRIZZLE_PARAMS& params) {
  ComputePass& pass = *m_pComputePass;
  PrepareComputePass(nullptr, params.cpuSlices);
  pass.SetReadBack(true);
  pass.SetKernel(params.kernelId);
  pass.SetError(COMPUTE_OK);
  const size_t frames = static_cast<size_t>(m_pContext != nullptr ? std::max(m_pContext->GetLayerCount(), 0) : 0);
  const size_t cells = static_cast<size_t>(std::max(params.gx, 0)) * static_cast<size_t>(std::max(params.gy, 0));
  HostArrayArgs arrays(pass);
  pass.AddGlobalBufferArg();
  pass.AddLayerArg(pass.FindLayer(m_pContext, destination, true, nullptr));
  pass.AddIntArg(value1);
  pass.AddIntArg(value2);
  pass.AddFloatArg(parameter);
  arrays.Add(params.frameValues1, frames * sizeof(int32_t));
  arrays.Add(params.frameValues2, frames * sizeof(int32_t));
  // One grid per frame, laid end to end, as BuildFrameCoordGrids stores them: frame j starts at j
  // * cells. With 20 frames and a grid of 65 by 49, that is 20 * 3185 = 63,700 floats for each
  // axis.
  arrays.Add(params.gridX, frames * cells * sizeof(float));
  arrays.Add(params.gridY, frames * cells * sizeof(float));
  pass.AddIntArg(params.gx);
  pass.AddIntArg(params.gy);
  pass.AddIntArg(params.gridStep);
  pass.AddIntArg(int1);
  pass.AddIntArg(int2);
  pass.Run();
  pass.ClearArgs();
  return true;
}

// Cuts margin pixels off each side and packs the result at the slot's start for the new size.
// Images sharing the buffer must be cropped in increasing slot order: cutting 100 x 80 by 10 moves
// slot 3 to 14400..19199, where the old plane of slot 2, 16000..23999, may still be waiting. All
// refusals come before the first change, so a rejected call leaves the image as it was.
void CImgData::CropBorder(int margin, int slot) {
  if (margin < 1 || m_pPixels == nullptr) return;
  const int newWidth = m_nWidth - 2 * margin, newHeight = m_nHeight - 2 * margin;
  if (newWidth < 1 || newHeight < 1 || slot < 0) return;
  const size_t plane = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight);
  uint16_t* target = m_pBufferBase != nullptr ? m_pBufferBase + plane * static_cast<size_t>(slot) : m_pPixels;
  // A slot past the image's own would overwrite rows still to be read.
  if (target > m_pPixels) return;
  if (m_pHeader) {
    if (m_pHeader->FindCard("NAXIS1")) m_pHeader->SetInt("NAXIS1", newWidth, false);
    if (m_pHeader->FindCard("NAXIS2")) m_pHeader->SetInt("NAXIS2", newHeight, false);
    // The reference pixel moves with the image's origin, so the plate solution stays on the sky.
    for (const char* key : {"CRPIX1", "CRPIX2"}) {
      double crpix = 0;
      if (m_pHeader->GetDouble(key, &crpix)) m_pHeader->SetDouble(key, crpix - margin, false);
    }
  }
  // The solution in memory gets the same shift as the header: with a margin of 10, a reference
  // pixel at 500 moves to 490. Changing only one would make them disagree.
  if (m_wcs.kind != WCS_KIND_NONE) {
    m_wcs.CRPIX1 -= margin;
    m_wcs.CRPIX2 -= margin;
  }
  // The slot's start for the new size lies at or before the old one, and every row moves to a
  // lower address, so copying rows in increasing order never overwrites a row still to be read.
  const size_t oldWidth = static_cast<size_t>(m_nWidth);
  for (int j = 0; j < newHeight; ++j) {
    const uint16_t* from = m_pPixels + static_cast<size_t>(j + margin) * oldWidth + static_cast<size_t>(margin);
    // memmove, because a row's source and target can overlap, as with a small margin in slot 0.
    std::memmove(target + static_cast<size_t>(j) * static_cast<size_t>(newWidth), from,
                 static_cast<size_t>(newWidth) * sizeof(uint16_t));
  }
  // Size and pointer change only after the copy, which still reads the old plane through
  // m_pPixels.
  m_nWidth = newWidth;
  m_nHeight = newHeight;
  m_pPixels = target;
  if (m_pContext != nullptr) {
    m_pContext->SetWidth(newWidth);
    m_pContext->SetHeight(newHeight);
  }
}
