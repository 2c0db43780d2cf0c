// The apply-background fill: the rectangle it covers, the flat patch without noise, the skip when
// the skip-ahead sum stays below 1, clamping, and the settings record.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "processing/img_apply_bkgnd_dlg.h"
#include "processing/settings_img_apply_bkgnd.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

constexpr int kFillW = 10, kFillH = 8;

TEST(FillRegionWithNoise, CoversTheRoundedRectangleOnlyWhenTheSkipAheadSumReachesOne) {
  struct Case {
    double x1, y1, x2, y2, mean, sd;
    int filled;      // pixels changed
    uint16_t value;  // every changed pixel, when sd is 0
  } cases[] = {
      {2.4, 1.6, 5.5, 4.4, 1234.9, 0, 4 * 2, 1234},  // corners 2, 2, 6, 4: columns 2..5, rows 2..3
      {8, 6, 12, 10, 500, 0, 2 * 2, 500},                  // the part inside the image
      {3, 3, 3, 6, 800, 0, 0, 0},                          // no width
      {1, 1, 4, 4, 0, 0, 0, 0},                            // a sum of zeros: skipped
      {1, 1, 3, 3, 70000, 0, 4, 65535},                    // clamped
      {1, 1, 3, 3, -5, 0, 0, 0},                           // a negative sum: skipped
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> pixels(kFillW * kFillH, 7);
    FillRegionWithNoise(pixels.data(), kFillW, kFillH, c.x1, c.y1, c.x2, c.y2, c.mean, c.sd, std::mt19937(1));
    const auto changed = std::count_if(pixels.begin(), pixels.end(), [](uint16_t p) { return p != 7; });
    EXPECT_EQ(changed, c.filled) << c.x1 << " " << c.x2 << " " << c.mean;
    for (uint16_t p : pixels) {
      if (p != 7) {
        EXPECT_EQ(p, c.value);
      }
    }
  }
  // With a spread, values scatter about the mean; every filled pixel changes.
  std::vector<uint16_t> pixels(kFillW * kFillH, 7);
  FillRegionWithNoise(pixels.data(), kFillW, kFillH, 0, 0, kFillW, kFillH, 1000, 20, std::mt19937(1));
  const auto [low, high] = std::minmax_element(pixels.begin(), pixels.end());
  EXPECT_GT(*low, 900);
  EXPECT_LT(*high, 1100);
  EXPECT_LT(*low, *high);
}

TEST(ApplyBkgndSettings, RecordFollowsItsFileAndForeignVersionsKeepTheDefaults) {
  testsupport::ScopedAppData appData;
  SETTINGS_IMG_APPLY_BKGND settings;
  LoadApplyBkgndSettings(&settings);
  EXPECT_EQ(settings.fNoiseFraction, 0.5);
  EXPECT_EQ(settings.nImageMode, 0);
  settings.fNoiseFraction = 0.25;
  settings.nImageMode = 2;
  ASSERT_TRUE(SaveApplyBkgndSettings(settings));
  const std::string path = GetAppDataDir() + "/settings_img_apply_bkgnd.dat";
  std::string bytes = testsupport::ReadBinaryFile(path);
  ASSERT_EQ(bytes.size(), 20u);
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(ReadLE<uint32_t>(b), 0x1FFFFu);
  EXPECT_EQ(ReadLE<double>(b + 4), 0.25);
  EXPECT_EQ(ReadLE<int32_t>(b + 12), 2);
  bytes[2] = 2;  // version 0x2FFFF
  testsupport::WriteBinaryFile(path, bytes);
  LoadApplyBkgndSettings(&settings);
  EXPECT_EQ(settings.fNoiseFraction, 0.5);
  EXPECT_EQ(settings.nImageMode, 0);
}

}  // namespace
