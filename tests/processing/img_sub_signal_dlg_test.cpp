// The subtract-signal tool over small image sets: what a rectangle covers (past the edges, given
// in either order), the background without noise, the noise repeated in every target image, the
// targets and the Revert state, the cases that leave the images alone, and the settings record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "core/little_endian.h"
#include "processing/img_sub_signal_dlg.h"
#include "processing/settings_img_sub_signal.h"
#include "support/file_bytes.h"
#include "support/region_tool_set.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::RegionToolSet;

// Large enough that the 512 box draws of radius 400 put a few hundred inside the image.
constexpr int kSubSide = 512;

// A star of peak `peak` at (sx, sy) on the sky of ThirdsSky (median base + 20, quartile range 40).
std::vector<uint16_t> SkyWithStar(int base, int sx, int sy, double peak) {
  std::vector<uint16_t> pixels = testsupport::ThirdsSky(kSubSide, base);
  for (int y = sy - 4; y <= sy + 4; ++y) {
    for (int x = sx - 4; x <= sx + 4; ++x) {
      const double r2 = (x - sx) * (x - sx) + (y - sy) * (y - sy);
      pixels[y * kSubSide + x] += static_cast<uint16_t>(peak * std::exp(-r2 / 3.0));
    }
  }
  return pixels;
}

class SubSignal : public ::testing::Test {
 protected:
  // Runs Subtract with the settings on the set.
  CImgSubSignalDlg& Dialog(RegionToolSet& set, double noise, int32_t target) {
    dlg_ = std::make_unique<CImgSubSignalDlg>(&set, testsupport::LcgRandom(98));
    dlg_->OnInitDialog();
    dlg_->OnSliderNoise(static_cast<int>(noise * 1000));
    dlg_->SetTargetImages(target);
    return *dlg_;
  }
  testsupport::ScopedAppData appData_;
  std::unique_ptr<CImgSubSignalDlg> dlg_;
};

TEST_F(SubSignal, WithoutNoiseTheRectangleInsideTheImageBecomesTheBackgroundMedian) {
  struct Case {
    double x1, y1, x2, y2;
    int left, top, right, bottom;  // pixels that change: [left, right) x [top, bottom)
  } cases[] = {
      {200.4, 100.6, 230.5, 116.2, 200, 101, 231, 116},  // corners rounded to the nearest pixel
      {-10, -10, 12, 12, 0, 0, 12, 12},                  // past the top left corner
      {12, 12, -10, -10, 0, 0, 12, 12},                  // the same, given right to left and bottom to top
      {500, 490, 530, 520, 500, 490, kSubSide, kSubSide},      // past the bottom right corner
      {300, 5, 300, 20, 0, 0, 0, 0},                     // no width
  };
  for (const Case& c : cases) {
    RegionToolSet set(kSubSide, kSubSide, 3);
    for (int k = 0; k < 3; ++k) set.Add(SkyWithStar(1000, 215, 108, 3000));
    const std::vector<uint16_t> before = set.Pixels(0);
    set.SetRegion(c.x1, c.y1, c.x2, c.y2);
    Dialog(set, 0, kRegionToolAllImages).Subtract();
    for (int k = 0; k < 3; ++k) {
      int outsideChanged = 0, backgroundWrong = 0, starLeft = 0;
      for (int y = 0; y < kSubSide; ++y) {
        for (int x = 0; x < kSubSide; ++x) {
          const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
          const uint16_t was = before[y * kSubSide + x], now = set.At(k, x, y);
          if (!inside) {
            outsideChanged += now != was;
          } else if (was < 1100) {
            // Below the static band's top (median 1020 + 2 x 40): the background median itself.
            backgroundWrong += now != 1020;
          } else {
            // The star, present in every frame, is gone.
            starLeft += now > 1020;
          }
        }
      }
      EXPECT_EQ(outsideChanged, 0) << c.x1 << "," << c.y1 << " image " << k;
      EXPECT_EQ(backgroundWrong, 0) << c.x1 << "," << c.y1 << " image " << k;
      EXPECT_EQ(starLeft, 0) << c.x1 << "," << c.y1 << " image " << k;
    }
    EXPECT_EQ(set.Finishes(), 1) << "the viewer is redrawn, also for an empty rectangle";
  }
}

TEST_F(SubSignal, TheNoiseIsTheSameInEveryTargetImage) {
  RegionToolSet set(kSubSide, kSubSide, 2);
  set.Add(testsupport::ThirdsSky(kSubSide, 1000));
  set.Add(testsupport::ThirdsSky(kSubSide, 3000));
  set.SetRegion(100, 100, 160, 160);
  Dialog(set, 0.5, kRegionToolAllImages).Subtract();
  std::vector<int> values;
  for (int y = 100; y < 160; ++y) {
    for (int x = 100; x < 160; ++x) {
      ASSERT_EQ(set.At(1, x, y) - set.At(0, x, y), 2000) << x << "," << y;
      values.push_back(set.At(0, x, y));
    }
  }
  // Normal noise of sigma 0.5 x 40 about 1020 (truncated toward zero).
  double mean = 0, square = 0;
  for (int v : values) mean += v;
  mean /= values.size();
  for (int v : values) square += (v - mean) * (v - mean);
  const double sd = std::sqrt(square / (values.size() - 1));
  EXPECT_NEAR(mean, 1019.5, 3 * 20 / std::sqrt(values.size()) + 0.5);
  EXPECT_NEAR(sd, 20, 2);
}

TEST_F(SubSignal, TargetsAndTheRevertState) {
  struct Case {
    int32_t target;
    std::vector<int> selected;
    std::vector<bool> changed;
    bool revert;
  } cases[] = {
      {kRegionToolCurrentImage, {}, {false, true, false}, true},
      {kRegionToolSelectedImages, {0, 2}, {true, false, true}, false},
      {kRegionToolSelectedImages, {}, {true, true, true}, false},  // no selection: every image
      {kRegionToolAllImages, {}, {true, true, true}, false},
  };
  for (const Case& c : cases) {
    RegionToolSet set(kSubSide, kSubSide, 3);
    for (int k = 0; k < 3; ++k) set.Add(SkyWithStar(1000, 300, 300, 3000));
    set.SetShown(1);
    set.SetSelected({c.selected.begin(), c.selected.end()});
    set.SetRegion(290, 290, 310, 310);
    CImgSubSignalDlg& dlg = Dialog(set, 0.5, c.target);
    dlg.Subtract();
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(set.At(k, 300, 300) < 2000, c.changed[static_cast<size_t>(k)]) << c.target << " image " << k;
    }
    EXPECT_EQ(dlg.IsRevertEnabled(), c.revert) << c.target;
    EXPECT_FALSE(dlg.IsRedoEnabled());
    EXPECT_EQ(set.UndoIndex(), c.revert ? 1 : -1);
  }
}

TEST_F(SubSignal, RevertAndRedoFollowTheUndoBuffer) {
  RegionToolSet set(kSubSide, kSubSide, 2);
  for (int k = 0; k < 2; ++k) set.Add(SkyWithStar(1000, 300, 300, 3000));
  set.SetRegion(290, 290, 310, 310);
  CImgSubSignalDlg& dlg = Dialog(set, 0.5, kRegionToolCurrentImage);
  const std::vector<uint16_t> original = set.Pixels(0);
  dlg.Subtract();
  const std::vector<uint16_t> subtracted = set.Pixels(0);
  ASSERT_NE(subtracted, original);
  dlg.OnRevertChanges();
  EXPECT_EQ(set.Pixels(0), original);
  EXPECT_FALSE(dlg.IsRevertEnabled());
  EXPECT_TRUE(dlg.IsRedoEnabled());
  dlg.OnRedoChanges();
  EXPECT_EQ(set.Pixels(0), subtracted);
  EXPECT_TRUE(dlg.IsRevertEnabled());
  EXPECT_FALSE(dlg.IsRedoEnabled());
}

TEST_F(SubSignal, WithoutAViewerOnlyTheSettingsAreSaved) {
  RegionToolSet set(kSubSide, kSubSide, 1);
  set.Add(SkyWithStar(1000, 300, 300, 3000));
  set.SetRegion(290, 290, 310, 310);
  set.SetViewerOpen(false);
  const std::vector<uint16_t> original = set.Pixels(0);
  Dialog(set, 0.3, kRegionToolAllImages).Subtract();
  EXPECT_EQ(set.Pixels(0), original);
  EXPECT_EQ(set.Finishes(), 0);
  SETTINGS_IMG_SUB_SIGNAL saved;
  LoadSubSignalSettings(&saved);
  EXPECT_EQ(saved.fNoise, 0.3);
  EXPECT_EQ(saved.nTargetImages, kRegionToolAllImages);
}

TEST_F(SubSignal, SettingsFileHoldsTheVersionWordAndTheRecord) {
  // Written by hand: 0x20000, noise 0.75, coefficient 0.125, all images, four reserved bytes.
  std::string bytes = {0x00, 0x00, 0x02, 0x00};
  auto putDouble = [&](double v) {
    uint8_t b[8];
    WriteLE<double>(b, v);
    bytes.append(reinterpret_cast<const char*>(b), 8);
  };
  putDouble(0.75);
  putDouble(0.125);
  bytes += std::string{0x02, 0x00, 0x00, 0x00};
  bytes += std::string(4, '\0');
  const std::string path = GetAppDataDir() + "/settings_img_sub_signal.dat";
  testsupport::WriteBinaryFile(path, bytes);
  SETTINGS_IMG_SUB_SIGNAL settings;
  LoadSubSignalSettings(&settings);
  EXPECT_EQ(settings.fNoise, 0.75);
  EXPECT_EQ(settings.fSubCoefficient, 0.125);
  EXPECT_EQ(settings.nTargetImages, 2);
  std::remove(path.c_str());
  ASSERT_TRUE(SaveSubSignalSettings(settings));
  EXPECT_EQ(testsupport::ReadBinaryFile(path), bytes);

  for (std::string foreign : {bytes.substr(0, 20), std::string(bytes).replace(2, 1, 1, '\x03')}) {
    testsupport::WriteBinaryFile(path, foreign);
    LoadSubSignalSettings(&settings);
    EXPECT_EQ(settings.fNoise, 0.5) << "a short file or another version keeps the defaults";
    EXPECT_EQ(settings.fSubCoefficient, 0.25);
    EXPECT_EQ(settings.nTargetImages, 0);
  }
}

}  // namespace
