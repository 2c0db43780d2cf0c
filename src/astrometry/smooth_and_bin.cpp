// Smoothing and block-averaging of the binned work image.
#include "astrometry/smooth_and_bin.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astrometry/extraction_launchers.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "image/img_data.h"

namespace {

constexpr int32_t kLayerRows = 0;     // row-filtered image
constexpr int32_t kLayerColumns = 1;  // row- and column-filtered image
constexpr int32_t kLayerSource = 24;  // the image's own pixels when it has no index in the set

// The normalised Gaussian of sigma n over -r ... r, r = ceil(3 n), in a zero-padded table.
std::vector<float> GaussianTable(int n, int* radius) {
  const int r = static_cast<int>(std::ceil(3.0 * n));
  std::vector<double> weights(static_cast<size_t>(2 * r + 1));
  double sum = 0;
  for (int k = -r; k <= r; ++k) {
    weights[static_cast<size_t>(k + r)] = std::exp(-static_cast<double>(k * k) / (2.0 * n * n));
    sum += weights[static_cast<size_t>(k + r)];
  }
  std::vector<float> table(kDownsampleTableSize, 0.0f);
  for (size_t i = 0; i < weights.size(); ++i) table[i] = static_cast<float>(weights[i] / sum);
  *radius = r;
  return table;
}

}  // namespace

void BlockAverageU16(const uint16_t* smoothed, int width, int height, int n, int* outWidth, int* outHeight,
                     uint16_t* out) {
  n = std::max(n, 1);
  const int ow = BinnedSize(width, n), oh = BinnedSize(height, n);
  *outWidth = ow;
  *outHeight = oh;
  for (int by = 0; by < oh; ++by) {
    for (int bx = 0; bx < ow; ++bx) {
      double sum = 0;
      int count = 0;
      for (int y = by * n; y < std::min((by + 1) * n, height); ++y) {
        for (int x = bx * n; x < std::min((bx + 1) * n, width); ++x) {
          sum += smoothed[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
          ++count;
        }
      }
      const double mean = count > 0 ? sum / count : 0.0;
      out[static_cast<size_t>(by) * static_cast<size_t>(ow) + static_cast<size_t>(bx)] =
          mean >= 65535.0 ? 65535 : static_cast<uint16_t>(std::max(mean, 0.0));
    }
  }
}

bool SmoothAndBin(CImgData* image, int index, int bin, uint16_t* out, int* outWidth, int* outHeight) {
  ComputePass* pass = image->GetComputePass();
  if (bin < 1 || pass == nullptr || out == nullptr) return false;
  PrepareExtractionPass(image, pass->GetCpuSliceCount());
  const int n = std::min(bin, kMaxBinFactor);
  const int width = image->GetWidth(), height = image->GetHeight();
  int radius = 0;
  const std::vector<float> table = GaussianTable(n, &radius);
  const GpuContext* context = pass->GetGpuContext();
  if (index >= 0 && (context == nullptr || context->GetHostBuffer() == nullptr || index >= context->GetLayerCount())) {
    return false;  // the kernel would read past the global buffer
  }
  ComputeLayer* source = nullptr;
  if (index < 0) {
    if (image->GetPixels() == nullptr) return false;
    source = EnsureLayerOfSize(pass, kLayerSource, width, height);
    FillLayer(pass->GetGpuContext(), source, image->GetPixels());
  }
  ComputeLayer* rows = EnsureLayerOfSize(pass, kLayerRows, width, height);
  ComputeLayer* columns = EnsureLayerOfSize(pass, kLayerColumns, width, height);
  LaunchSmoothing(pass, index, source, rows, columns, width, height, n, radius, table.data());
  if (pass->GetError() != COMPUTE_OK) return false;
  BlockAverageU16(columns->m_pPixels, width, height, n, outWidth, outHeight, out);
  return true;
}
