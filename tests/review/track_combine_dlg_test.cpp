// The track combination logic on the sample field: the tracked median of mover A centred in the
// display, the stretch gain of the contrast, the zoomed cut-out, black beyond the image edge,
// which changes combine the frames again, the missing inputs and the settings file's bytes.
#include "review/track_combine_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "image/img_data.h"
#include "review/track_follow_test_host.h"
#include "support/demofield_set.h"
#include "support/file_bytes.h"
#include "support/mover_track.h"
#include "support/recording_message_box.h"
#include "support/region_tool_set.h"
#include "support/sample_truth.h"
#include "support/scoped_app_data.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

class TrackCombineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { set_ = new testsupport::DemoFieldSet(); }
  static void TearDownTestSuite() {
    delete set_;
    set_ = nullptr;
  }
  void SetUp() override {
    std::ifstream truthFile(testsupport::SamplesDir() / "demofield_truth.json");
    truth_ = nlohmann::json::parse(truthFile);
    moverA_ = testsupport::MoverTrack(truth_, 0);
    host_.images = set_->Images();
    host_.track = moverA_.get();
    host_.referenceMode = 1;  // the stacks' reference time without a controller: the middle
  }
  // The display value (grey level) at display pixel (i, j).
  static int Grey(const CTrackCombineDlg& dlg, int i, int j) {
    int w = 0, h = 0;
    const uint32_t* p = dlg.GetDisplayImage(&w, &h);
    return static_cast<int>(p[j * w + i] & 0xFF);
  }
  // The display pixel of the brightest value (the first in row order among equals).
  static void Brightest(const CTrackCombineDlg& dlg, int* bi, int* bj) {
    int best = -1;
    for (int j = 0; j < CTrackCombineDlg::kDisplaySize; ++j) {
      for (int i = 0; i < CTrackCombineDlg::kDisplaySize; ++i) {
        if (Grey(dlg, i, j) > best) best = Grey(dlg, i, j), *bi = i, *bj = j;
      }
    }
  }

  static testsupport::DemoFieldSet* set_;
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  nlohmann::json truth_;
  std::unique_ptr<IMG_TRACK> moverA_;
  TrackFollowTestHost host_;
};

testsupport::DemoFieldSet* TrackCombineTest::set_ = nullptr;

TEST_F(TrackCombineTest, TrackedMedianOfMoverAPeaksAtTheDisplayCentre) {
  CTrackCombineDlg dlg(&host_);
  dlg.InitControls();
  ASSERT_EQ(dlg.GetLastKernel(), 104) << "tracked median is the median above the background";
  EXPECT_EQ(dlg.GetBackgroundLevel(), 1.0);
  EXPECT_EQ(dlg.GetBackgroundSpread(), 2.0);
  // The widest stretch keeps the peak from saturating with its neighbours.
  dlg.ReadSliders(2, 0, 1130);
  int bi = 0, bj = 0;
  Brightest(dlg, &bi, &bj);
  const int z = dlg.GetSettings().zoomFactor;
  EXPECT_LE(std::abs(bi / z - CTrackCombineDlg::kDisplaySize / 2 / z), 1) << bi;
  EXPECT_LE(std::abs(bj / z - CTrackCombineDlg::kDisplaySize / 2 / z), 1) << bj;
  EXPECT_TRUE(alerts_.Alerts().empty()) << alerts_.LastAlert();
}

TEST_F(TrackCombineTest, ContrastSetsTheStretchGain) {
  CTrackCombineDlg dlg(&host_);
  dlg.InitControls();
  const struct {
    int contrastPosition;
    double gain;
  } cases[] = {{0, 512}, {1000, 4}, {2000, 0}};
  for (const auto& c : cases) {
    dlg.ReadSliders(1, c.contrastPosition, 1000);
    double lo = 0, hi = 0, gain = 0;
    dlg.GetDisplayLevels(&lo, &hi, &gain);
    EXPECT_DOUBLE_EQ(gain, c.gain) << c.contrastPosition;
  }
  // Gain 0: black level one below the background level, white level at it.
  double lo = 0, hi = 0, gain = 0;
  dlg.GetDisplayLevels(&lo, &hi, &gain);
  EXPECT_EQ(lo, dlg.GetBackgroundLevel() - 1);
  EXPECT_EQ(hi, dlg.GetBackgroundLevel());
}

TEST_F(TrackCombineTest, ZoomFourShowsSixtyFourPixelsAsFourByFourBlocks) {
  CTrackCombineDlg dlg(&host_);
  dlg.InitControls();
  // The maximum of the frames as they are: the mover's trail passes the display centre.
  dlg.SetMotionMode(kCombineMotionZero);
  dlg.SetMethod(kCombineMethodMaximum);
  dlg.ReadSliders(2, 1000, 1130);
  ASSERT_EQ(dlg.GetSettings().zoomFactor, 4);
  int distinctRows = 0;
  for (int j = 0; j < CTrackCombineDlg::kDisplaySize; ++j) {
    for (int i = 0; i < CTrackCombineDlg::kDisplaySize; ++i) {
      ASSERT_EQ(Grey(dlg, i, j), Grey(dlg, i - i % 4, j - j % 4)) << i << "," << j;
    }
    if (j % 4 == 0 && j > 0 && Grey(dlg, 100, j) != Grey(dlg, 100, j - 4)) ++distinctRows;
  }
  EXPECT_GT(distinctRows, 0) << "the blocks show different image pixels";
  // Display pixel 128 shows image pixel cx, on the mover's trail, brighter than the background.
  EXPECT_GT(Grey(dlg, 128, 128), Grey(dlg, 2, 2));
}

TEST_F(TrackCombineTest, TrackAtTheImageEdgeGivesBlackOutsideTheImage) {
  IMG_TRACK edge = *moverA_;
  edge.x = 3;
  edge.y = 500;
  host_.track = &edge;
  // The stretch's black level comes from random samples of the combination; the darkest image
  // pixel in view lies just above it for some sequences and at it for others. A seeded source
  // keeps the draws fixed: the process-wide generator stands wherever earlier tests left it.
  CTrackCombineDlg dlg(&host_, testsupport::LcgRandom(3));
  dlg.InitControls();
  dlg.SetMotionMode(kCombineMotionZero);
  dlg.ReadSliders(1, 1000, 1130);  // zoom 2; the background shows mid grey
  int cx = 0, cy = 0;
  dlg.GetTrackPosition(&cx, &cy);
  ASSERT_LT(cx, 64);
  ASSERT_GT(cy, 512 - 64);
  int w = 0, h = 0;
  const uint32_t* p = dlg.GetDisplayImage(&w, &h);
  ASSERT_NE(p, nullptr);
  for (int j = 0; j < h; ++j) {
    const int sy = cy - 64 + j / 2;
    for (int i = 0; i < w; ++i) {
      const int sx = cx - 64 + i / 2;
      const bool outside = sx < 0 || sy >= 512;
      ASSERT_EQ(p[j * w + i] == kBlack, outside) << "display " << i << "," << j << " image " << sx << "," << sy;
    }
  }
}

TEST_F(TrackCombineTest, OnlyMethodAndMotionChangesCombineAgain) {
  CTrackCombineDlg dlg(&host_);
  dlg.InitControls();
  ASSERT_EQ(dlg.GetCombineCount(), 1);
  dlg.ReadSliders(3, 400, 900);
  dlg.ResetContrast();
  dlg.ResetZoom();
  EXPECT_EQ(dlg.GetCombineCount(), 1) << "contrast, intensity and zoom only render";
  EXPECT_EQ(dlg.GetSettings().zoomFactor, 4) << "a double click on the zoom sets factor 4";
  dlg.SetMethod(kCombineMethodAverage);
  EXPECT_EQ(dlg.GetCombineCount(), 2);
  EXPECT_EQ(dlg.GetLastKernel(), 109) << "average along the motion";
  dlg.SetMotionMode(kCombineMotionZero);
  EXPECT_EQ(dlg.GetLastKernel(), 108);
  dlg.SetMethod(kCombineMethodMaximum);
  EXPECT_EQ(dlg.GetLastKernel(), 106);
}

TEST_F(TrackCombineTest, MissingInputsAreReportedAndDrawNothing) {
  const struct {
    bool navigator;
    bool images;
    bool track;
    const char* alert;
  } cases[] = {
      {false, true, true, "Error: UpdateCombineImg: pDlgTrackNavigator is null"},
      {true, false, true, "Error: UpdateCombineImage: pReferenceImg is null"},
      {true, true, false, "Error: UpdateCombineImg: Requested track index not found"},
  };
  for (const auto& c : cases) {
    host_.navigatorOpen = c.navigator;
    host_.images = c.images ? set_->Images() : std::vector<CImgData*>{};
    host_.track = c.track ? moverA_.get() : nullptr;
    CTrackCombineDlg dlg(&host_);
    dlg.InitControls();
    EXPECT_EQ(alerts_.LastAlert(), c.alert);
    int w = 0, h = 0;
    EXPECT_EQ(dlg.GetDisplayImage(&w, &h), nullptr);
    dlg.ReadSliders(2, 1000, 1000);  // a render without a combination draws nothing
    EXPECT_EQ(dlg.GetDisplayImage(&w, &h), nullptr);
  }
}

// An image outside a loaded set has no frames to combine: nothing is drawn (it used to crash).
TEST_F(TrackCombineTest, ImageWithoutGlobalBufferDrawsNothing) {
  std::vector<uint16_t> pixels(64 * 64, 1000);
  CImgData bare;
  bare.SetSize(64, 64);
  bare.SetPixels(pixels.data());
  host_.images = {&bare};
  CTrackCombineDlg dlg(&host_);
  dlg.InitControls();
  EXPECT_EQ(dlg.GetCombineCount(), 1);
  int w = 0, h = 0;
  EXPECT_EQ(dlg.GetDisplayImage(&w, &h), nullptr);
  EXPECT_TRUE(alerts_.Alerts().empty());
}

TEST_F(TrackCombineTest, SettingsFileBytes) {
  // Version 0x20000, zoom 8, contrast -250, intensity 40, zero motion, maximum, reserved zero.
  std::vector<uint8_t> bytes(40, 0);
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x20000);
  testsupport::PutBytesAt<int32_t>(bytes, 4, 8);
  testsupport::PutBytesAt<int32_t>(bytes, 8, -250);
  testsupport::PutBytesAt<int32_t>(bytes, 12, 40);
  testsupport::PutBytesAt<int32_t>(bytes, 16, 0);
  testsupport::PutBytesAt<int32_t>(bytes, 20, 0);
  testsupport::WriteBytes(appData_.File("track_combine_conf.dat"), bytes);
  SETTINGS_TRACK_COMBINE s{};
  ASSERT_TRUE(LoadSettingsTrackCombine(s));
  EXPECT_EQ(s.zoomFactor, 8);
  EXPECT_EQ(s.contrast, -250);
  EXPECT_EQ(s.intensity, 40);
  EXPECT_EQ(s.motionMode, kCombineMotionZero);
  EXPECT_EQ(s.method, kCombineMethodMaximum);
  ASSERT_TRUE(SaveSettingsTrackCombine(s));
  EXPECT_EQ(testsupport::ReadBytes(appData_.File("track_combine_conf.dat")), bytes);

  // Another version word leaves the defaults.
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x1FFFF);
  testsupport::WriteBytes(appData_.File("track_combine_conf.dat"), bytes);
  EXPECT_FALSE(LoadSettingsTrackCombine(s));
  EXPECT_EQ(s.zoomFactor, 2);
  EXPECT_EQ(s.motionMode, kCombineMotionTracked);
  EXPECT_EQ(s.method, kCombineMethodMedian);
}

}  // namespace
