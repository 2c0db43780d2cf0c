// The marker window's logic over a viewer with test images: the measurement texts with the
// same-image time offsets, the prediction and its controls, the refusals of the three
// observations and the edited marker.
#include "viewer/marker_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/recording_message_box.h"
#include "ui/image_surface.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"
#include "marker_test_host.h"
#include "viewer_fixture.h"

namespace viewertest {
namespace {

// 2024-11-27 12:00:00 UTC.
constexpr double kNoon = 1732708800.0;

// Drives a real CMarkerDlg over a real viewer; the host and the window are test doubles. The
// members are declared in the order they depend on each other: dlg_ takes pointers to markerHost_
// and window_, and markerHost_ takes one to viewer_, so each must exist before the next is built
// and is destroyed after it.
class MarkerDlgTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    AddImage(200, 200, std::vector<uint16_t>(200 * 200, 1000));
    AddImage(200, 200, std::vector<uint16_t>(200 * 200, 1000));
    // The viewer is constructed before SetUp runs, while the host has no images yet, so Init has
    // to wait until both are added.
    viewer_.Init();
    host_.markerDlg = &dlg_;
  }
  void TearDown() override {
    // The host belongs to the base fixture and outlives dlg_, so the pointer is cleared before the
    // members of this class are destroyed.
    host_.markerDlg = nullptr;
    ViewerTest::TearDown();
  }
  // Places a marker directly: on image `image`, starting at `start` with `exposure` seconds.
  void Place(int which, double x, double y, int image, double start, double exposure) {
    // Writes straight into the viewer's record and tells nobody: the texts stay as they were until
    // Refresh or another call of the window rebuilds them. The paired values give the marker one
    // time, one exposure and one image index, and the 1 marks it as set.
    USER_MARKER& m = viewer_.GetMarker(which);
    m = USER_MARKER{start, start, exposure, exposure, x, y, 1, image, image};
  }
  std::string Text(MarkerText which) const { return dlg_.GetText(which); }

  CImgViewerDlg viewer_{&host_};
  FixedMarkerHost markerHost_{&viewer_};
  CountingMarkerWindow window_;
  CMarkerDlg dlg_{&markerHost_, &window_};
};

// Both markers carry the same start time, so a plain difference would be 0 s. On one image marker
// 1 counts as the start of the exposure and marker 2 as its end, which makes the 60 s exposure the
// elapsed time; 60 / 3600 h prints as 0.02.
TEST_F(MarkerDlgTest, BothOnOneImageAreTheEndsOfTheTrail) {
  Place(1, 50, 80, 0, kNoon, 60);
  Place(2, 60, 80, 0, kNoon, 60);
  dlg_.Refresh();
  EXPECT_EQ(Text(MarkerText::kElapsed),
            "HH:MM:SS=\r\n00:01:00.00\r\n\r\n  Total Hours=0.02\r\nTotal Minutes=1.00\r\nTotal Seconds=60.00\r\n");
  // 60 s over 10 pixels gives 6.000 along x. Nothing moves along y, where the quotient would
  // divide by zero, so the axis reads None.
  EXPECT_EQ(Text(MarkerText::kMotion), "Sec/Pixel(X)=6.000\r\nSec/Pixel(Y)=None\r\nSpeed=[ no wcs ]\r\n   PA=[ no wcs ]\r\n");
  // Marker 1 at the start of the exposure, marker 2 at its end; the midpoint at mid-exposure.
  EXPECT_EQ(Text(MarkerText::kMarker1),
            "XY=(50.00, 80.00)\r\nRA=[ no wcs ]\r\nDE=[ no wcs ]\r\nDATE=2024 11 27.50000 \r\n");
  // 60 s are 60 / 86400 = 0.00069 day after noon, and the midpoint below lies 30 s or 0.00035 day
  // after it.
  EXPECT_EQ(Text(MarkerText::kMarker2),
            "XY=(60.00, 80.00)\r\nRA=[ no wcs ]\r\nDE=[ no wcs ]\r\nDATE=2024 11 27.50069 \r\n");
  EXPECT_EQ(Text(MarkerText::kMidpoint),
            "XY=(55.00, 80.00)\r\nRA=[ no wcs ]\r\nDE=[ no wcs ]\r\nDATE=2024 11 27.50035 \r\n");
  EXPECT_EQ(Text(MarkerText::kDistance),
            "Pixels=10.00\r\ndX=10.00\r\ndY=0.00\r\nArcseconds=[ no wcs ]\r\ndRA=[ no wcs ]\r\ndDE=[ no wcs ]\r\n");
}

TEST_F(MarkerDlgTest, MotionLinesByAxis) {
  struct Case {
    double x2, y2;
    const char* motion;
  };
  // Marker 2 on the next image, 120 s later (no offsets between different images).
  const Case cases[] = {
      {50, 90, "Sec/Pixel(X)=None\r\nSec/Pixel(Y)=12.000\r\n"},
      {40, 80, "Sec/Pixel(X)=-12.000\r\nSec/Pixel(Y)=None\r\n"},
      {50, 80, "Sec/Pixel(X)=None\r\nSec/Pixel(Y)=None\r\n"},
  };
  for (const Case& c : cases) {
    Place(1, 50, 80, 0, kNoon, 60);
    Place(2, c.x2, c.y2, 1, kNoon + 120, 60);
    dlg_.Refresh();
    // rfind from position 0 matches at the start of the text alone, so the speed and angle lines
    // after the two axis lines are not compared. 120 s over 10 pixels gives 12.000, and the sign
    // follows the direction: x from 50 to 40 gives -12.000.
    EXPECT_EQ(Text(MarkerText::kMotion).rfind(c.motion, 0), 0u) << Text(MarkerText::kMotion);
  }
}

// The solution is attached to the first image alone, yet the distance and speed to marker 2 on the
// second image are filled too. 30 pixels along y come out as 30 arcseconds, and 30 arcseconds in
// 10 minutes as 3.00 per minute.
TEST_F(MarkerDlgTest, WithAPlateSolutionTheSkyLinesAreFilled) {
  AttachWcs(*images_[0], 0, 100, 100);
  Place(1, 99, 99, 0, kNoon, 60);
  Place(2, 99, 129, 1, kNoon + 600, 60);
  dlg_.Refresh();
  const std::string distance = Text(MarkerText::kDistance);
  EXPECT_NE(distance.find("Arcseconds=30.00\r\n"), std::string::npos) << distance;
  EXPECT_NE(distance.find("dRA=0.00\r\n"), std::string::npos) << distance;
  EXPECT_NE(distance.find("dDE=30.00\r\n"), std::string::npos) << distance;
  // 30" in 10 minutes toward increasing declination: north.
  EXPECT_NE(Text(MarkerText::kMotion).find("Speed=3.00 \"/min\r\n   PA=0.00 deg\r\n"), std::string::npos)
      << Text(MarkerText::kMotion);
  // The first line, "XY=(99.00, 99.00)" with its line end, is 19 characters long, so the sky lines
  // must follow it directly.
  EXPECT_EQ(Text(MarkerText::kMarker1).find("RA= 12 30 00.00\r\nDE=+30 00 00.0\r\n"), 19u) << Text(MarkerText::kMarker1);
}

TEST_F(MarkerDlgTest, PredictionContinuesFromMarkerOneThroughMarkerTwo) {
  // Marker 2 earlier than marker 1.
  Place(1, 100, 100, 1, kNoon + 1000, 0);
  // The direction runs from marker 1 to marker 2 whatever their times, and the elapsed time is
  // taken without its sign. The step is 10 pixels in 1000 s, so one hour adds 36 pixels beyond
  // marker 2: 90 - 36 = 54.
  Place(2, 90, 100, 0, kNoon, 0);
  dlg_.Refresh();
  EXPECT_NE(Text(MarkerText::kElapsed).find("Total Seconds=1000.00"), std::string::npos);
  double x = 0, y = 0;
  ASSERT_TRUE(dlg_.PredictPosition(viewer_.GetMarker(1), viewer_.GetMarker(2), &x, &y, 1.0));
  EXPECT_DOUBLE_EQ(x, 90 - 36);
  EXPECT_DOUBLE_EQ(y, 100);

  // A missing marker makes the prediction return false and also zero both outputs, which still
  // held 54 and 100 from the call above.
  viewer_.GetMarker(2).set = 0;
  EXPECT_FALSE(dlg_.PredictPosition(viewer_.GetMarker(1), viewer_.GetMarker(2), &x, &y, 1.0));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

// The markers are one hour and 10 pixels apart, so each predicted hour adds 10 pixels to marker 2.
// Hours count from marker 2's time, noon on the 27th. One slider step is 0.048 h: 250 steps are 12
// h, 500 are 24 h.
TEST_F(MarkerDlgTest, SliderHoursAndDateFields) {
  Place(1, 100, 100, 0, kNoon - 3600, 0);
  Place(2, 110, 100, 1, kNoon, 0);
  dlg_.Refresh();
  EXPECT_EQ(dlg_.GetHoursText(), "0.00");
  EXPECT_EQ(dlg_.GetDayText(), "27.500");

  dlg_.OnSlider(250);
  EXPECT_EQ(dlg_.GetHoursText(), "12.00");
  EXPECT_DOUBLE_EQ(dlg_.GetPredictionHours(), 12.0);
  EXPECT_EQ(dlg_.GetYearText(), "2024");
  EXPECT_EQ(dlg_.GetMonthText(), "11");
  EXPECT_EQ(dlg_.GetDayText(), "28.000");

  // 60 hours lie beyond the slider's end: the prediction still takes them.
  dlg_.OnHoursTyped("60");
  EXPECT_DOUBLE_EQ(dlg_.GetPredictionHours(), 60.0);
  EXPECT_EQ(dlg_.GetSliderValue(), 1250);
  // The field being typed in keeps the text as entered, "60" and not "60.00", while the other
  // controls follow it. The position is 110 + 60 * 10 = 710.
  EXPECT_EQ(dlg_.GetHoursText(), "60");
  EXPECT_EQ(Text(MarkerText::kPrediction), "XY=(710.00, 100.00)\r\nRA=[ no wcs ]\r\nDE=[ no wcs ]\r\n");

  dlg_.OnDateTyped("2024", "11", "28.5");
  // The 28.5th is one day after marker 2's 27.5. The hours come back from a calendar date through
  // floating point, hence the tolerance.
  EXPECT_NEAR(dlg_.GetPredictionHours(), 24.0, 1e-6);
  EXPECT_EQ(dlg_.GetSliderValue(), 500);
  EXPECT_EQ(dlg_.GetHoursText(), "24.00");
  EXPECT_EQ(dlg_.GetDayText(), "28.5");

  // Every refresh goes back to 0 hours.
  dlg_.Refresh();
  EXPECT_EQ(dlg_.GetPredictionHours(), 0);
  EXPECT_EQ(dlg_.GetSliderValue(), 0);
  EXPECT_GT(window_.changes, 0);
}

TEST_F(MarkerDlgTest, ResettingMarkerTwo) {
  Place(1, 100, 100, 0, kNoon, 30);
  Place(2, 110, 100, 1, kNoon + 60, 30);
  dlg_.Refresh();
  // No Refresh follows: ResetMarker itself clears the whole record and rebuilds the texts and date
  // fields that depend on it.
  dlg_.ResetMarker(2);
  const USER_MARKER zero{};
  EXPECT_EQ(std::memcmp(&viewer_.GetMarker(2), &zero, sizeof zero), 0);
  EXPECT_EQ(dlg_.GetYearText(), "<NotSet>");
  EXPECT_EQ(dlg_.GetMonthText(), "<NotSet>");
  EXPECT_EQ(dlg_.GetDayText(), "<NotSet>");
  EXPECT_EQ(Text(MarkerText::kPrediction), "Marker 2 not defined.");
  EXPECT_EQ(Text(MarkerText::kMarker2), "<not set>\r\n");
  EXPECT_EQ(Text(MarkerText::kMidpoint), "<not defined>\r\n");
  dlg_.OnDateTyped("2024", "11", "28");  // nothing without marker 2
  EXPECT_EQ(dlg_.GetYearText(), "<NotSet>");
  dlg_.ResetMarker(1);
  // With both markers gone the message names marker 1, so that one is checked first.
  EXPECT_EQ(Text(MarkerText::kPrediction), "Marker 1 not defined.");
}

// Each call meets the next refusal: no markers, then markers on different images, then a missing
// catalogue. The catalogue is missing from the start, so the order of the checks decides which
// message appears, and each call gives one message.
TEST_F(MarkerDlgTest, ThreeObservationsAreRefusedWithAReason) {
  testsupport::RecordingMessageBox boxes;
  dlg_.CreateThreeObservations();
  Place(1, 100, 100, 0, kNoon, 30);
  Place(2, 110, 100, 1, kNoon + 60, 30);
  dlg_.CreateThreeObservations();
  Place(2, 110, 100, 0, kNoon, 30);
  dlg_.CreateThreeObservations();  // no catalogue
  const std::vector<std::string> expected = {"Marker 1 and 2 must be set in order to generate 3 observations",
                                             "Marker 1 and 2 must be defined on the same image or stack",
                                             "Star catalog not loaded."};
  const auto alerts = boxes.Alerts();
  ASSERT_EQ(alerts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(alerts[i].request.caption, "Error");
    EXPECT_EQ(alerts[i].request.text, expected[i]);
    EXPECT_EQ(alerts[i].request.style, MessageBoxStyle::kCritical);
  }
  EXPECT_EQ(host_.measured, 0);
}

TEST_F(MarkerDlgTest, AnObservationEditMovesTheEditedMarker) {
  Place(1, 100, 100, 0, kNoon, 30);
  Place(2, 110, 100, 0, kNoon, 30);
  double x = 120.5, y = 90.25;
  viewer_.ApplyObservationEdit(0, 1, &x, &y);  // no edited marker yet: nothing
  EXPECT_EQ(viewer_.GetMarker(2).x, 110);
  dlg_.EditMarker(2);
  EXPECT_EQ(dlg_.GetEditedMarker(), &viewer_.GetMarker(2));
  viewer_.GetViewCtrl()->OnButtonUp();  // the click that places it
  // Puts marker 2 back at a known place after the click, so the new position below can come only
  // from the edit.
  Place(2, 110, 100, 0, kNoon, 30);
  viewer_.ApplyObservationEdit(0, 1, &x, &y);
  EXPECT_EQ(viewer_.GetMarker(2).x, 120.5);
  EXPECT_EQ(viewer_.GetMarker(2).y, 90.25);
  EXPECT_EQ(viewer_.GetMarker(1).x, 100);
  // The edit also rebuilds the marker's text, without a Refresh from the test.
  EXPECT_EQ(Text(MarkerText::kMarker2).rfind("XY=(120.50, 90.25)", 0), 0u);
}

TEST_F(MarkerDlgTest, ASegmentSetToNeverIsDrawnWhileAPredictionIsShown) {
  viewer_.GetMarkerSettings().lineMode = 2;
  Place(1, 100, 100, 0, kNoon, 0);
  Place(2, 104, 100, 1, kNoon + 600, 0);
  dlg_.Refresh();
  // Each call draws on a new surface, so counts do not add up between calls. A pixel counts once
  // its alpha is not 0, however faint it is.
  auto drawnPixels = [&] {
    ImageSurface surface(kMainBitmapSize, kMainBitmapSize);
    surface.Draw([&] { viewer_.GetViewCtrl()->DrawMarkerLine(kMainBitmapSize, kMainBitmapSize); });
    int drawn = 0;
    for (int y = 0; y < kMainBitmapSize; ++y)
      for (int x = 0; x < kMainBitmapSize; ++x) drawn += surface.PixelAt(x, y).alpha != 0;
    return drawn;
  };
  EXPECT_EQ(drawnPixels(), 0);
  dlg_.OnSlider(10);  // 0.48 h: 4 px per 10 min, 11.52 px beyond marker 2
  const int predicted = drawnPixels();
  EXPECT_GT(predicted, 0);
  // In this mode the segment is drawn without a prediction. It spans 4 pixels, against about 15.5
  // from marker 1 to the predicted position.
  viewer_.GetMarkerSettings().lineMode = 0;
  dlg_.Refresh();  // back to 0 hours: marker 1 to marker 2 only
  EXPECT_GT(predicted, drawnPixels());
}

}  // namespace
}  // namespace viewertest
