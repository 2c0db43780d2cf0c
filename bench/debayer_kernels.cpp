// Debayer kernels 38 (luminance bilinear), 39 (luminance VNG) and 42 (colour VNG) on one processor
// slice over a 4096 x 4096 mosaic, beside OpenCV's Bayer bilinear and VNG conversions measured in
// the same run on one thread. Rates are megapixels per second per core (items_per_second / 1e6).
// OpenCV's VNG takes 8-bit mosaics only; its bilinear runs on the same 16-bit mosaic as ours.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "compute/bayer_pattern.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/kernel_table.h"

namespace {

constexpr int kSide = 4096;

const std::vector<uint16_t>& Mosaic() {
  static const std::vector<uint16_t> mosaic = [] {
    std::vector<uint16_t> m(static_cast<size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const uint32_t noise = (static_cast<uint32_t>(y) * 2654435761u ^ static_cast<uint32_t>(x) * 40503u) % 400;
        m[static_cast<size_t>(y) * kSide + x] = static_cast<uint16_t>(1000 + 30 * ((x / 64 + y / 64) & 1) * 100 + noise);
      }
    }
    return m;
  }();
  return mosaic;
}

void BM_DebayerKernel(benchmark::State& state) {
  const int kernel = static_cast<int>(state.range(0));
  GpuContext context;
  context.Init(static_cast<uint64_t>(kSide) * kSide * 2, 1, kSide, kSide, true, false);
  ComputePass pass;
  pass.SetGpuContext(&context);
  pass.SetExecutionMode(1);
  pass.SetCpuSliceCount(1);
  ComputeLayer* raw = pass.SetLayerPixels(&context, 24, Mosaic().data());
  ComputeLayer* out[3];
  for (int i = 0; i < 3; ++i) out[i] = pass.GetClearedLayer(&context, i);
  for (auto _ : state) {
    pass.Debayer(kernel, raw, out[0], out[1], out[2], kSide, kSide, kBayerRGGB);
    benchmark::DoNotOptimize(out[0]->m_pPixels[12345]);
  }
  if (pass.GetError() != COMPUTE_OK) state.SkipWithError("kernel failed");
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_DebayerKernel)->Arg(k_debayer_lum_bilinear)->Arg(k_debayer_lum_vng)->Arg(k_debayer_rgb_vng)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCvBayer(benchmark::State& state) {
  const bool vng = state.range(0) != 0;
  cv::setNumThreads(1);
  cv::Mat mosaic16(kSide, kSide, CV_16UC1, const_cast<uint16_t*>(Mosaic().data()));
  cv::Mat mosaic8;
  mosaic16.convertTo(mosaic8, CV_8U, 1.0 / 256.0);
  cv::Mat rgb;
  for (auto _ : state) {
    if (vng) {
      cv::cvtColor(mosaic8, rgb, cv::COLOR_BayerBG2BGR_VNG);
    } else {
      cv::cvtColor(mosaic16, rgb, cv::COLOR_BayerBG2BGR);
    }
    benchmark::DoNotOptimize(rgb.data);
  }
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
  state.SetLabel(vng ? "OpenCV VNG (8-bit)" : "OpenCV bilinear (16-bit)");
}
BENCHMARK(BM_OpenCvBayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
