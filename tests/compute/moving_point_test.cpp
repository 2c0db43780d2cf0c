// A point source moving across a noisy field stands still, as one sharp point, only in the stacks
// along its true motion.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/motion_shift_tables.h"
#include "platform/main_thread.h"
#include "support/recording_status_sink.h"
#include "support/stack_test_set.h"

namespace {

using testsupport::StackTestSet;

constexpr int kPointW = 64, kPointH = 60, kPointN = 7;
constexpr int kRefX = 30, kRefY = 28;       // the point's position at the reference time
constexpr double kRateX = 30, kRateY = 60;  // seconds per pixel: 2 px right, 1 px down per frame
constexpr uint16_t kPoint = 4000;

struct Motion {
  const char* name;
  double x, y;
};

struct StackCase {
  const char* name;
  std::function<void(ComputePass&)> launch;
  int32_t out;
  int refTimeMode;
  uint16_t peakAtLeast;      // at the reference position along the true motion
  uint16_t elsewhereAtMost;  // everywhere else, and everywhere along any other motion
};

class MovingPointTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  testsupport::RecordingStatusSink status_;
};

TEST_F(MovingPointTest, SharpOnlyAlongTheTrueMotion) {
  const std::vector<StackCase> stacks = {
      {"median", [](ComputePass& p) { p.StackMedianMotion(30); }, 30, REF_TIME_MIDDLE, kPoint - 30, 1040},
      {"median from the first frame", [](ComputePass& p) { p.StackMedianMotion(30); }, 30, REF_TIME_FIRST, kPoint - 30,
       1040},
      {"mean", [](ComputePass& p) { p.StackAverageMotion(30); }, 30, REF_TIME_MIDDLE, kPoint - 30, 1500},
      // The count samples each frame at one whole pixel; from the middle frame the earlier frames
      // have whole negative shifts, which must land on the point too.
      {"count", [](ComputePass& p) { p.StackCount(true, true); }, kLayerCount, REF_TIME_FIRST, kPointN, 1},
      {"count from the middle frame", [](ComputePass& p) { p.StackCount(true, true); }, kLayerCount,
       REF_TIME_MIDDLE, kPointN, 1},
  };
  const Motion motions[] = {{"the true motion", kRateX, kRateY},
                            {"no motion", 0, 0},
                            {"opposite", -kRateX, -kRateY},
                            {"half the speed", 2 * kRateX, 2 * kRateY},
                            {"another direction", kRateY, kRateX}};
  for (const StackCase& stack : stacks) {
    for (const Motion& motion : motions) {
      SCOPED_TRACE(testing::Message() << stack.name << " along " << motion.name);
      StackTestSet set(kPointW, kPointH, kPointN);  // frames every 60 s; the middle frame is the reference
      std::mt19937 rng(11);
      set.Fill([&rng](int, int, int) { return static_cast<uint16_t>(980 + rng() % 41); });
      const int reference = stack.refTimeMode == REF_TIME_FIRST ? 0 : kPointN / 2;
      for (int k = 0; k < kPointN; ++k) {
        const double dt = 60.0 * (k - reference);
        set.Pixel(k, kRefX + static_cast<int>(dt / kRateX), kRefY + static_cast<int>(dt / kRateY)) = kPoint;
      }
      set.Context().RefreshGlobalBuffer();
      ComputePass& pass = set.Pass();
      pass.SetReferenceTimeMode(stack.refTimeMode);
      pass.SetMotionParameters(motion.x, motion.y, motion.x, motion.y);
      pass.SetMedianCeiling(60000);
      pass.SetThresholdAboveMedian(500);
      stack.launch(pass);
      ASSERT_EQ(pass.GetError(), COMPUTE_OK);
      const bool along = motion.x == kRateX && motion.y == kRateY;
      const std::vector<uint16_t> out = set.Layer(stack.out);
      for (int y = 11; y < kPointH - 11; ++y) {
        for (int x = 11; x < kPointW - 11; ++x) {
          const uint16_t v = out[static_cast<size_t>(y * kPointW + x)];
          if (along && x == kRefX && y == kRefY) {
            EXPECT_GE(v, stack.peakAtLeast) << "the point";
          } else {
            ASSERT_LE(v, stack.elsewhereAtMost) << "pixel " << x << ", " << y;
          }
        }
      }
    }
  }
}

// The maximum along a motion samples each frame at one whole pixel. With the reference at the
// middle of three frames a minute apart and 60 s/px along x (none along y, 1e13 s/px), the first
// frame's shift is exactly -1 px in x and a hair below 0 in y: its light one pixel left of the
// reference position must land on that position.
TEST_F(MovingPointTest, MaxAlongTheMotionTakesWholeNegativeShifts) {
  StackTestSet set(40, 30, 3);
  set.Fill([](int k, int x, int y) { return static_cast<uint16_t>(k == 0 && x == 19 && y == 15 ? 3000 : 0); });
  ComputePass& pass = set.Pass();
  pass.SetReferenceTimeMode(REF_TIME_MIDDLE);
  pass.SetMotionParameters(60, 1e13, 60, 1e13);
  pass.StackMaxMotion(30);
  ASSERT_EQ(pass.GetError(), COMPUTE_OK);
  EXPECT_EQ(set.LayerAt(30, 20, 15), 3000);
  EXPECT_EQ(set.LayerAt(30, 21, 15), 0);
  EXPECT_EQ(set.LayerAt(30, 20, 16), 0);
}

}  // namespace
