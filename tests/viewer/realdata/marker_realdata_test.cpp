// The marker window's sky measures on a real plate-solved frame of (3122) Florence: two markers on
// the frame, the ends of one 20-s trail, give astropy's separation and position angle of the two
// pixels, and the speed over the exposure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/python_reference.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/marker_dlg.h"
#include "viewer/marker_test_host.h"
#include "viewer/realdata/florence_frame_fixture.h"

namespace {

using viewertest::CountingMarkerWindow;
using viewertest::FixedMarkerHost;

// The number after `key` in a text; NaN when the key is missing.
double ValueAfter(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  double value = std::nan("");
  if (at != std::string::npos) std::sscanf(text.c_str() + at + key.size(), "%lf", &value);
  return value;
}

class MarkerRealDataTest : public viewertest::FlorenceFrameTest {};

TEST_F(MarkerRealDataTest, ArcsecondsSpeedAndPAAreAstropys) {
  NORVEX_REQUIRE_SHARED_DATA();
  LoadFrame();
  CImgViewerDlg viewer(&host_);
  viewer.Init();
  FixedMarkerHost markerHost(&viewer);
  CountingMarkerWindow window;
  CMarkerDlg dlg(&markerHost, &window);
  host_.markerDlg = &dlg;

  struct Case {
    double x1, y1, x2, y2;
  };
  // Along both diagonals, in both directions, near the centre and near a corner.
  const Case cases[] = {
      {400.25, 300.5, 440.75, 341.0}, {640.0, 420.0, 600.5, 379.5}, {120.5, 650.25, 180.0, 590.75},
      {900.0, 100.0, 860.0, 140.0},
  };
  std::vector<std::string> args = {FramePath()};
  for (const Case& c : cases) {
    for (double v : {c.x1, c.y1, c.x2, c.y2}) {
      char text[32];
      std::snprintf(text, sizeof text, "%.6f", v);
      args.emplace_back(text);
    }
  }
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "viewer" / "marker_separation.py", args);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::vector<double> ref = testsupport::NumbersOf(r.out);
  ASSERT_EQ(ref.size(), 2 * std::size(cases)) << r.out;
  const double start = harness_.image().GetObsTime();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    viewer.GetMarker(1) = USER_MARKER{start, start, 20, 20, c.x1, c.y1, 1, 0, 0};
    viewer.GetMarker(2) = USER_MARKER{start, start, 20, 20, c.x2, c.y2, 1, 0, 0};
    dlg.Refresh();
    const double arcsec = ref[2 * i], pa = ref[2 * i + 1];
    const std::string distance = dlg.GetText(MarkerText::kDistance);
    const std::string motion = dlg.GetText(MarkerText::kMotion);
    // Both on one frame: the trail lasts the 20-s exposure.
    EXPECT_NE(dlg.GetText(MarkerText::kElapsed).find("00:00:20.00"), std::string::npos);
    EXPECT_NEAR(ValueAfter(distance, "Arcseconds="), arcsec, 0.01) << distance;
    EXPECT_NEAR(ValueAfter(motion, "Speed="), arcsec / (20.0 / 60.0), 0.01) << motion;
    EXPECT_NEAR(ValueAfter(motion, "PA="), pa, 0.01) << motion;
  }
  host_.markerDlg = nullptr;
}

}  // namespace
