// The frames the search benchmarks run over: 20 frames of 2048 x 2048, sky 1000 with noise of 10,
// 400 fixed stars and one mover, 60 s apart with exposures of 30 s; and the compute host that puts
// a benchmark's context on the processor threads or on OpenCL device 0.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "compute/compute_host.h"
#include "compute/img_frame_entry.h"
#include "platform/machine.h"

namespace searchframes {

constexpr int kW = 2048, kH = 2048, kN = 20;
constexpr double kSpacing = 60, kExposure = 30;

// Answers the compute-mode query: all processor threads only, or OpenCL device 0.
class BenchComputeHost : public ComputeHost {
 public:
  explicit BenchComputeHost(bool cpuOnly) : cpuOnly_(cpuOnly) {}
  bool GetComputeMode(int& threads, bool& useMetal) override {
    threads = platform::ProcessorCount();
    useMetal = false;
    return cpuOnly_;
  }
  int GetGpuDeviceIndex() override { return 0; }
  void SetProgressStatus(int, int, const char*) override {}

 private:
  bool cpuOnly_;
};

// A Gaussian star of this peak and sigma added to a frame, clipped at 65535.
inline void AddStar(uint16_t* plane, double cx, double cy, double peak, double sigma) {
  const int r = static_cast<int>(4 * sigma) + 1;
  for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y) {
    for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
      if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
      const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      const double v = plane[static_cast<size_t>(y) * kW + x] + peak * std::exp(-d2 / (2 * sigma * sigma));
      plane[static_cast<size_t>(y) * kW + x] = static_cast<uint16_t>(std::min(v, 65535.0));
    }
  }
}

// Writes the kN frames into `pixels` (kN x kW x kH, frame-major) and their entries into `frames`
// (kN entries).
inline void FillSearchFrames(uint16_t* pixels, IMG_FRAME_ENTRY* frames) {
  std::mt19937 rng(11);
  std::normal_distribution<float> noise(1000.0f, 10.0f);
  std::uniform_real_distribution<double> where(40, kW - 40);
  std::vector<std::array<double, 3>> stars;
  for (int i = 0; i < 400; ++i) stars.push_back({where(rng), where(rng), 200.0 + 40.0 * i});
  const double tRef = ((kN - 1) * kSpacing) / 2 + kExposure / 2;
  for (int k = 0; k < kN; ++k) {
    uint16_t* plane = pixels + static_cast<size_t>(k) * kW * kH;
    for (size_t i = 0; i < static_cast<size_t>(kW) * kH; ++i) plane[i] = static_cast<uint16_t>(noise(rng));
    for (const auto& s : stars) AddStar(plane, s[0], s[1], s[2], 1.3);
    const double dt = k * kSpacing + kExposure / 2 - tRef;
    AddStar(plane, 1000 + 0.02 * dt, 900 - 0.015 * dt, 80, 1.3);
    frames[k] = IMG_FRAME_ENTRY{plane, k * kSpacing, kExposure, 0, 0};
  }
}

}  // namespace searchframes
