// The navigator's detection and false-alarm evaluation: the refusals in their order and the
// false-alarm rates and shares of a small graded list, worked out by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/main_thread.h"
#include "review/track_navigator_dlg.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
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

}  // namespace
