// Grading one track: eleven 65 x 65 stamps over 20 frames of 512 x 512 (about 11 x 4,225
// medians) and the measurements on them, against a flat median and spread. The frames are made
// once, outside the timed loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "image/img_data.h"
#include "tracking/track_verification.h"

namespace {

// Draws a Gaussian spot moving over noisy frames, then times GradeTrack on a track built from the
// same speeds, so the track follows the spot. The frames, stamp set and confidence job are
// prepared once per run and reused by each iteration.
constexpr int kW = 512, kH = 512, kN = 20;
constexpr double kVx = 0.03, kVy = -0.02;  // pixels per second

// The frame entries point into planes, so this object must outlive whatever uses them, and a
// copy's entries would still point into the original.
struct GradingFrames {
  std::vector<std::vector<uint16_t>> planes;
  std::vector<IMG_FRAME_ENTRY> frames;
  std::vector<uint16_t> median = std::vector<uint16_t>(kW * kH, 1000);
  std::vector<uint16_t> spread = std::vector<uint16_t>(kW * kH, 10);

  GradingFrames() {
    std::mt19937 random(11);
    std::normal_distribution<double> noise(1000, 10);
    for (int k = 0; k < kN; ++k) {
      std::vector<uint16_t> plane(kW * kH);
      for (uint16_t& v : plane) v = static_cast<uint16_t>(noise(random));
      // The last frame, k = 19, has t = 1155 and puts the spot at (284.65, 236.9), so the 13 x 13
      // patch stays well inside the frame without bounds checks.
      const double t = 60.0 * k + 15;
      const double cx = 250 + kVx * t, cy = 260 + kVy * t;
      for (int y = static_cast<int>(cy) - 6; y <= static_cast<int>(cy) + 6; ++y) {
        for (int x = static_cast<int>(cx) - 6; x <= static_cast<int>(cx) + 6; ++x) {
          const double d2 = (x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy);
          plane[y * kW + x] = static_cast<uint16_t>(plane[y * kW + x] + 400 * std::exp(-d2 / 2.9));
        }
      }
      planes.push_back(std::move(plane));
    }
    for (int k = 0; k < kN; ++k) frames.push_back({planes[k].data(), 60.0 * k, 30, 0, 0});
  }
};

void BM_GradeTrack(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count.
  static const GradingFrames data;
  TrackStampSource source;
  source.frames = data.frames.data();
  source.count = kN;
  source.width = kW;
  source.height = kH;
  source.median = data.median.data();
  source.spread = data.spread.data();
  source.pixelScale = 1.5;
  CImgData reference;
  reference.AllocFrameTable(kN);
  std::copy(data.frames.begin(), data.frames.end(), reference.GetFrameTable());
  const CONFIDENCE_JOB job = MakeConfidenceJob(reference, kConfidenceModelStandard);
  auto set = NewStampSet(kN, kTrackStampSlots, -1);
  for (auto _ : state) {
    IMG_TRACK track{};
    track.x = static_cast<int32_t>(250 + kVx * 15);
    // The cast drops the fraction: 250.45 becomes 250 and, below, 259.7 becomes 259.
    track.y = static_cast<int32_t>(260 + kVy * 15);
    // Track rates are seconds per pixel, the inverse of the speeds: about 33.3 in x and -50 in y.
    track.xRateStart = track.xRateEnd = 1 / kVx;
    track.yRateStart = track.yRateEnd = 1 / kVy;
    track.peak = 400;
    TRACK_VERIFY_RESULT result{};
    GradeTrack(source, track, result, *set, job);
    benchmark::DoNotOptimize(result.confidence);
  }
}
BENCHMARK(BM_GradeTrack)->Unit(benchmark::kMillisecond);

}  // namespace
