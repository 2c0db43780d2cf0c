// Levelling the sky of a search's frames: frames of one sky stay as they are; a frame whose sky
// lies above or below the first's by more than its noise comes down or up to it, its stars keep
// their light above the sky, and the empty areas of aligned frames stay empty.
#include "tracking/frame_background_levels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "compute/img_frame_entry.h"

namespace {

constexpr int kLevelW = 96, kLevelH = 80;

// A frame of sky `sky` with Gaussian noise, one bright pixel at (40, 30) and an empty (0) band
// of the leftmost 6 columns, as alignment leaves one.
std::vector<uint16_t> SkyFrame(double sky, double noise, uint32_t seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> gauss(0, noise);
  std::vector<uint16_t> pixels(kLevelW * kLevelH);
  for (int y = 0; y < kLevelH; ++y) {
    for (int x = 0; x < kLevelW; ++x) {
      const double v = x < 6 ? 0 : sky + gauss(random) + (x == 40 && y == 30 ? 5000 : 0);
      pixels[size_t(y) * kLevelW + x] = uint16_t(std::clamp(std::lround(v), 0L, 65535L));
    }
  }
  return pixels;
}

TEST(FrameBackgroundLevels, FramesOfAnotherSkyComeToTheFirstFramesLevel) {
  struct Case {
    const char* what;
    std::vector<double> skies;
    std::vector<bool> changed;
  };
  const Case cases[] = {
      {"one sky", {1000, 1000, 1000, 1000}, {false, false, false, false}},
      {"a brighter and a darker frame", {5000, 9000, 5000, 4400}, {false, true, false, true}},
      {"within the noise", {1000, 1004, 996, 1000}, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<uint16_t>> planes;
    std::vector<IMG_FRAME_ENTRY> frames;
    for (size_t k = 0; k < c.skies.size(); ++k) planes.push_back(SkyFrame(c.skies[k], 20, uint32_t(7 + k)));
    const std::vector<std::vector<uint16_t>> before = planes;
    for (size_t k = 0; k < planes.size(); ++k) frames.push_back({planes[k].data(), 100.0 * double(k), 60, 0, 0});
    const FrameBackgroundLevels levels = LevelFrameBackgrounds(frames.data(), int(frames.size()), kLevelW, kLevelH);
    int changed = 0;
    for (size_t k = 0; k < planes.size(); ++k) {
      SCOPED_TRACE(std::string(c.what) + ", frame " + std::to_string(k));
      EXPECT_NEAR(levels.levels[k], c.skies[k], 3);
      if (!c.changed[k]) {
        EXPECT_EQ(planes[k], before[k]);
        EXPECT_EQ(levels.offsets[k], 0);
        continue;
      }
      ++changed;
      double level = 0, noise = 0;
      ASSERT_TRUE(MeasureFrameBackground(planes[k].data(), kLevelW, kLevelH, 1, &level, &noise));
      EXPECT_NEAR(level, c.skies[0], 3);
      EXPECT_NEAR(noise, 20, 3);
      // The star keeps its light above the sky, the empty band stays empty.
      EXPECT_EQ(int(planes[k][30 * kLevelW + 40]) - int(planes[k][30 * kLevelW + 41]),
                int(before[k][30 * kLevelW + 40]) - int(before[k][30 * kLevelW + 41]));
      for (int y = 0; y < kLevelH; ++y) EXPECT_EQ(planes[k][size_t(y) * kLevelW + 3], 0);
      EXPECT_EQ(levels.offsets[k], std::lround(levels.levels[k] - levels.levels[0]));
    }
    EXPECT_EQ(levels.levelled, changed) << c.what;
  }
}

TEST(FrameBackgroundLevels, PixelsBelowTheOffsetStopAtTwo) {
  std::vector<uint16_t> first = SkyFrame(5000, 10, 1), second = SkyFrame(9000, 10, 2);
  second[10 * kLevelW + 50] = 3000;  // a cold pixel far below the sky
  std::vector<IMG_FRAME_ENTRY> frames = {{first.data(), 0, 60, 0, 0}, {second.data(), 100, 60, 0, 0}};
  const FrameBackgroundLevels levels = LevelFrameBackgrounds(frames.data(), 2, kLevelW, kLevelH);
  EXPECT_EQ(levels.levelled, 1);
  EXPECT_EQ(second[10 * kLevelW + 50], 2);
  EXPECT_NEAR(levels.highest, 4000, 3);
}

TEST(FrameBackgroundLevels, WithoutMeasurableFramesNothingChanges) {
  std::vector<uint16_t> empty(kLevelW * kLevelH, 0), sky = SkyFrame(3000, 10, 3);
  const std::vector<uint16_t> kept = sky;
  std::vector<IMG_FRAME_ENTRY> frames = {{empty.data(), 0, 60, 0, 0}, {sky.data(), 100, 60, 0, 0}};
  EXPECT_EQ(LevelFrameBackgrounds(frames.data(), 2, kLevelW, kLevelH).levelled, 0);
  EXPECT_EQ(sky, kept);
  EXPECT_EQ(LevelFrameBackgrounds(frames.data(), 1, kLevelW, kLevelH).levelled, 0);
}

}  // namespace
