// The navigator's detection and false-alarm evaluation: the refusals in their order, the detection
// shares of injected targets and the false-alarm rates and shares of small graded lists, worked
// out by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "image/img_data.h"
#include "platform/main_thread.h"
#include "review/track_navigator_dlg.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "tracking/test_target_settings.h"
#include "track_navigator_test_host.h"

namespace {

using testsupport::NavigatorTestHost;

class TrackNavigatorEvaluationTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  std::string LastText() const { return alerts.Count() ? alerts.Alerts().back().request.text : std::string(); }
  std::string LastCaption() const {
    return alerts.Count() ? alerts.Alerts().back().request.caption : std::string();
  }
  testsupport::ScopedAppData appData;  // no test-target settings
  testsupport::RecordingMessageBox alerts;
  NavigatorTestHost host;
};

TEST_F(TrackNavigatorEvaluationTest, RefusalsComeInTheirOrder) {
  const struct {
    bool hasImage, trackFileOnly, metadata;
    bool pfa;
    const char* text;  // nullptr: nothing shown
  } cases[] = {
      {false, false, true, false, "EvaluateInjection: First image is unavailable"},
      {true, true, true, false, "EvaluateInjection: Test target analysis only available with FITS images"},
      {true, false, true, false, "Test target settings have not been configured\r\nAction->Inject Test Targets"},
      {true, true, false, true, "EvaluatePfa: No track file metadata exists for this track file"},
      {false, false, true, true, nullptr},
      {true, true, true, true, "EvaluatePfa: This feature requires the FITS images to be loaded"},
  };
  for (const auto& c : cases) {
    NavigatorTestHost h;
    h.hasImage = c.hasImage;
    h.trackFileOnly = c.trackFileOnly;
    if (c.metadata) h.metadata = std::make_shared<TRACKER_METADATA>();
    CTrackNavigatorDlg nav(&h);
    const size_t before = alerts.Count();
    if (c.pfa) {
      nav.EvaluatePfa();
    } else {
      nav.EvaluateInjection();
    }
    if (c.text == nullptr) {
      EXPECT_EQ(alerts.Count(), before);
      continue;
    }
    ASSERT_EQ(alerts.Count(), before + 1) << c.text;
    EXPECT_EQ(LastCaption(), "Error");
    EXPECT_EQ(LastText(), c.text);
  }
}

TEST_F(TrackNavigatorEvaluationTest, FalseAlarmRatesPerMillionStackPixelsAndShares) {
  auto metadata = std::make_shared<TRACKER_METADATA>();
  metadata->motionVectorCount = 10;
  metadata->width = 100;
  metadata->height = 100;  // 1e5 stack pixels
  host.metadata = metadata;
  // high, high, medium, ungraded, none, and one above the classes (total only)
  for (int confidence : {4, 4, 3, 0, 1, 5}) host.AddTrack(10, 10)->confidence = confidence;
  CTrackNavigatorDlg nav(&host);
  nav.EvaluatePfa();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(LastCaption(), "Info");
  EXPECT_EQ(LastText(),
            "Total false=6 (assumes all tracks are false)\r\n"
            "False rate conf high=20.000 false per 1e6 stack-px\r\n"
            "False rate conf med=10.000 false per 1e6 stack-px\r\n"
            "False rate conf low=0.000 false per 1e6 stack-px\r\n"
            "False rate conf none=20.000 false per 1e6 stack-px\r\n"
            "Pct false conf high=33.33%\r\n"
            "Pct false conf med=16.67%\r\n"
            "Pct false conf low=0.00%\r\n"
            "Pct false conf none=33.33%\r\n");

  // An empty list and no stack pixels: all zero.
  NavigatorTestHost empty;
  empty.metadata = std::make_shared<TRACKER_METADATA>();
  CTrackNavigatorDlg quiet(&empty);
  quiet.EvaluatePfa();
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_EQ(LastText().rfind("Total false=0 (assumes all tracks are false)\r\n", 0), 0u);
  EXPECT_NE(LastText().find("False rate conf high=0.000 false"), std::string::npos);
  EXPECT_NE(LastText().find("Pct false conf none=0.00%"), std::string::npos);
}

TEST_F(TrackNavigatorEvaluationTest, DetectionSharesOfAnInjectedRow) {
  // Five targets 20 pixels apart in a row on the centre of a 200 x 100 frame at mid-time, moving
  // 24 pixels along x over the series: image 0 sees them at x = 48, 68, 88, 108, 128, y = 50.
  TEST_TARGET_SETTINGS settings{};
  settings.Motion_Type = 1;
  settings.Pixels_X = 24;
  settings.Num_Tgts_X = 5;
  settings.Num_Tgts_Y = 1;
  settings.Spacing_X = 20;
  settings.Spacing_Y = 20;
  ASSERT_TRUE(SaveTestTargetSettings(settings));
  std::vector<uint16_t> a(200 * 100, 1000), b(200 * 100, 1000);
  CImgData first, last;
  for (auto [image, pixels, time] : {std::tuple{&first, &a, 1000.0}, std::tuple{&last, &b, 1600.0}}) {
    image->SetSize(200, 100);
    image->SetPixels(pixels->data());
    image->SetObsTime(time);
    image->SetWCSValid(true);
  }
  host.images = {&first, &last};
  host.image.SetSize(200, 100);
  host.image.SetObsTime(1000);
  // Two high, one medium, one ungraded ... and a high track 5.01 pixels from the last target.
  host.AddTrack(48, 50)->confidence = 4;
  host.AddTrack(68, 50)->confidence = 4;
  host.AddTrack(88, 50)->confidence = 3;
  host.AddTrack(108, 50)->confidence = 0;
  IMG_TRACK* away = host.AddTrack(128, 50);
  away->x = 133.01;
  away->confidence = 4;
  CTrackNavigatorDlg nav(&host);
  nav.EvaluateInjection();
  ASSERT_EQ(alerts.Count(), 1u) << LastText();
  EXPECT_EQ(LastCaption(), "Info");
  EXPECT_EQ(LastText(),
            "high confidence=40.0%\r\n med confidence=20.0%\r\n low confidence=0.0%\r\n  no confidence=20.0%\r\n"
            "      not found=20.0%\r\n");
}

TEST_F(TrackNavigatorEvaluationTest, StackPixelsOfLargeRunsDoNotOverflow) {
  // 1000 vectors over 4096 x 4096 pixels: 16,777,216,000 stack pixels, beyond any 32-bit count.
  auto metadata = std::make_shared<TRACKER_METADATA>();
  metadata->motionVectorCount = 1000;
  metadata->width = 4096;
  metadata->height = 4096;
  host.metadata = metadata;
  for (int i = 0; i < 1000; ++i) host.AddTrack(10, 10)->confidence = 4;
  CTrackNavigatorDlg nav(&host);
  nav.EvaluatePfa();
  ASSERT_EQ(alerts.Count(), 1u);
  // 1000 / 16777.216 per million = 0.0596; a count wrapped at 32 bits would give 0.257 or 0.
  EXPECT_NE(LastText().find("False rate conf high=0.060 false per 1e6 stack-px\r\n"), std::string::npos) << LastText();
  EXPECT_NE(LastText().find("Pct false conf high=100.00%"), std::string::npos) << LastText();
}

}  // namespace
