// The apply-background tool over small image sets: the flat patch without noise, the skipped fill
// of an empty sky, the images each mode fills and the Revert state, the spread kept from the first
// application, and an image loaded after it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "processing/img_apply_bkgnd_dlg.h"
#include "support/region_tool_set.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::RegionToolSet;

// Large enough that the 512 box draws of radius 400 put a few hundred inside the image.
constexpr int kApplySide = 512;

// Mean and sample standard deviation of image k's pixels in [x0, x1) x [y0, y1).
void PatchStats(const RegionToolSet& set, int k, int x0, int y0, int x1, int y1, double* mean, double* sd) {
  double sum = 0, square = 0;
  const int n = (x1 - x0) * (y1 - y0);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) sum += set.At(k, x, y);
  }
  *mean = sum / n;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) square += (set.At(k, x, y) - *mean) * (set.At(k, x, y) - *mean);
  }
  *sd = std::sqrt(square / (n - 1));
}

class ApplyBkgnd : public ::testing::Test {
 protected:
  CImgApplyBkgndDlg& Dialog(RegionToolSet& set, double fraction, int mode) {
    dlg_ = std::make_unique<CImgApplyBkgndDlg>(&set, testsupport::LcgRandom(62));
    dlg_->OnInitDialog();
    dlg_->OnSliderNoise(static_cast<int>(fraction * 1000));
    dlg_->SetImageMode(mode);
    return *dlg_;
  }
  testsupport::ScopedAppData appData_;
  std::unique_ptr<CImgApplyBkgndDlg> dlg_;
};

TEST_F(ApplyBkgnd, ModesFillTheirImagesAndOnlyTheCurrentOneCanBeReverted) {
  struct Case {
    int mode;
    std::vector<int> selected;
    std::vector<bool> filled;
    bool revert;
  } cases[] = {
      {kApplyBkgndCurrentImage, {}, {false, true, false}, true},
      {kApplyBkgndSelectedImages, {2}, {false, false, true}, false},
      {kApplyBkgndSelectedImages, {}, {true, true, true}, false},  // no selection: every image
      {kApplyBkgndAllImages, {}, {true, true, true}, false},
  };
  for (const Case& c : cases) {
    RegionToolSet set(kApplySide, kApplySide, 3);
    for (int k = 0; k < 3; ++k) set.Add(testsupport::ThirdsSky(kApplySide, 1000 + 1000 * k));
    set.SetShown(1);
    set.SetSelected({c.selected.begin(), c.selected.end()});
    set.SetRegion(200, 200, 240, 230);
    CImgApplyBkgndDlg& dlg = Dialog(set, 0, c.mode);
    dlg.OnApplyBkgnd();
    for (int k = 0; k < 3; ++k) {
      // Without noise a filled patch is flat at the box median, base + 20.
      int flat = 0;
      for (int y = 200; y < 230; ++y) {
        for (int x = 200; x < 240; ++x) flat += set.At(k, x, y) == 1020 + 1000 * k;
      }
      EXPECT_EQ(flat == 40 * 30, c.filled[static_cast<size_t>(k)]) << "mode " << c.mode << " image " << k;
      EXPECT_NE(set.At(k, 240, 200), 1020 + 1000 * k) << "column x2 is not filled";
    }
    EXPECT_EQ(dlg.IsRevertEnabled(), c.revert) << c.mode;
    EXPECT_EQ(set.UndoIndex(), c.revert ? 1 : -1);
  }
}

TEST_F(ApplyBkgnd, RevertRestoresTheCurrentImageAndRedoTheFill) {
  RegionToolSet set(kApplySide, kApplySide, 1);
  set.Add(testsupport::ThirdsSky(kApplySide, 1000));
  set.SetRegion(100, 100, 150, 150);
  CImgApplyBkgndDlg& dlg = Dialog(set, 0.5, kApplyBkgndCurrentImage);
  const std::vector<uint16_t> original = set.Pixels(0);
  dlg.OnApplyBkgnd();
  const std::vector<uint16_t> filled = set.Pixels(0);
  ASSERT_NE(filled, original);
  dlg.OnRevert();
  EXPECT_EQ(set.Pixels(0), original);
  EXPECT_FALSE(dlg.IsRevertEnabled());
  EXPECT_TRUE(dlg.IsRedoEnabled());
  dlg.OnRedo();
  EXPECT_EQ(set.Pixels(0), filled);
  EXPECT_TRUE(dlg.IsRevertEnabled());
  EXPECT_FALSE(dlg.IsRedoEnabled());
}

TEST_F(ApplyBkgnd, AnEmptySkyWithoutSpreadIsNotFilled) {
  // Box median 0 and spread 0: the skip-ahead sum is 0, so a bright patch in the region stays.
  RegionToolSet set(kApplySide, kApplySide, 1);
  std::vector<uint16_t> pixels(kApplySide * kApplySide, 0);
  for (int y = 100; y < 110; ++y) {
    for (int x = 100; x < 110; ++x) pixels[y * kApplySide + x] = 5000;
  }
  set.Add(pixels);
  set.SetRegion(95, 95, 115, 115);
  Dialog(set, 0.5, kApplyBkgndCurrentImage).OnApplyBkgnd();
  EXPECT_EQ(set.Pixels(0), pixels);
}

TEST_F(ApplyBkgnd, ASecondApplicationKeepsTheFirstSpreadAndFollowsTheNewMedian) {
  RegionToolSet set(kApplySide, kApplySide, 1);
  set.Add(testsupport::ThirdsSky(kApplySide, 1000));
  set.SetRegion(100, 100, 200, 200);
  CImgApplyBkgndDlg& dlg = Dialog(set, 0.5, kApplyBkgndCurrentImage);
  dlg.OnApplyBkgnd();
  double mean = 0, sd = 0;
  PatchStats(set, 0, 100, 100, 200, 200, &mean, &sd);
  // Normal deviates about 1020 with sd 0.5 x 40, truncated toward zero (0.5 lower on average).
  const double tolerance = 4 * 20 / std::sqrt(100.0 * 100.0);
  EXPECT_NEAR(mean, 1019.5, tolerance + 0.1);
  EXPECT_NEAR(sd, 20, 20 * 0.05);

  // The image brightens and its spread doubles: the median is measured again, the spread is not.
  const std::vector<uint16_t> brighter = testsupport::ThirdsSky(kApplySide, 1500, 40);
  std::copy(brighter.begin(), brighter.end(), set.GetImage(0)->GetPixels());
  dlg.OnApplyBkgnd();
  PatchStats(set, 0, 100, 100, 200, 200, &mean, &sd);
  EXPECT_NEAR(mean, 1539.5, tolerance + 0.1);
  EXPECT_NEAR(sd, 20, 20 * 0.05);
}

TEST_F(ApplyBkgnd, AnImageLoadedAfterTheFirstApplicationIsFilled) {
  RegionToolSet set(kApplySide, kApplySide, 3);
  set.Add(testsupport::ThirdsSky(kApplySide, 1000));
  set.Add(testsupport::ThirdsSky(kApplySide, 2000));
  set.SetRegion(300, 300, 340, 320);
  CImgApplyBkgndDlg& dlg = Dialog(set, 0, kApplyBkgndAllImages);
  dlg.OnApplyBkgnd();
  set.Add(testsupport::ThirdsSky(kApplySide, 3000));
  dlg.OnApplyBkgnd();
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(set.At(k, 300, 300), 1020 + 1000 * k) << k;
    EXPECT_EQ(set.At(k, 339, 319), 1020 + 1000 * k) << k;
  }
}

}  // namespace
