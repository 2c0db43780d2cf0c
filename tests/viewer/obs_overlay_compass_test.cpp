// The observation overlay's compass and observer block: where north and east point on the screen
// for the display's parity and flips, checked against astropy on the sample's first frame, and the
// observer panel's lines from the plate solution and the zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "core/observatory_profiles.h"
#include "core/solar_position.h"
#include "core/sun_moon.h"
#include "core/time_utils.h"
#include "core/mid_exposure.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/obs_overlay.h"
#include "viewer_fixture.h"

namespace {

using viewertest::ViewerTest;

const DCFontFace kCompassFont{"Menlo", 11};

// Angle of the screen vector (dx, dy), y down, in degrees clockwise from straight up.
double ScreenAngle(double dx, double dy) {
  const double a = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
  return a < 0 ? a + 360.0 : a;
}

// The difference of two angles in degrees, folded into -180 .. 180.
double AngleApart(double a, double b) { return std::remainder(a - b, 360.0); }

SETTINGS_IMG_OVERLAY CompassSettings(int position) {
  SETTINGS_IMG_OVERLAY s{};
  s.overlayCompass = 1;
  s.compassPosition = position;
  return s;
}

TEST(ObsOverlayCompass, ArrowsFollowNorthParityAndFlips) {
  struct Case {
    double northDegrees;
    bool mirrored, flipH, flipV;
    double wantN, wantE;  // screen angles, clockwise from up
  } cases[] = {
      {0, false, false, false, 0, 270},    // north up, east left
      {0, true, false, false, 0, 90},      // mirrored parity: east right
      {30, false, false, false, 30, 300},  // turned
      {0, false, true, false, 0, 90},      // mirrored left-right by the display
      {0, false, false, true, 180, 270},   // mirrored top-bottom
      {180, true, false, false, 180, 270},
  };
  for (const Case& c : cases) {
    ObsOverlay overlay;
    OBS_OVERLAY_ORIENTATION& o = overlay.GetOrientation();
    o.available = 1;
    o.northAngle = c.northDegrees * std::numbers::pi / 180.0;
    o.mirrored = c.mirrored;
    o.flipHorizontal = c.flipH;
    o.flipVertical = c.flipV;
    for (int position : {0, 1}) {
      const OBS_COMPASS_LAYOUT l = overlay.LayoutCompass(768, 768, CompassSettings(position), kCompassFont);
      ASSERT_TRUE(l.available);
      EXPECT_NEAR(std::hypot(l.nx - l.cx, l.ny - l.cy), 42, 0.8);
      EXPECT_NEAR(AngleApart(ScreenAngle(l.nx - l.cx, l.ny - l.cy), c.wantN), 0, 1.0) << c.northDegrees;
      EXPECT_NEAR(AngleApart(ScreenAngle(l.ex - l.cx, l.ey - l.cy), c.wantE), 0, 1.0) << c.northDegrees;
      if (position == 0) {
        // Left middle: the box touches the left edge and is centred on the view's middle.
        EXPECT_EQ(l.box[0], 0);
        EXPECT_NEAR((l.box[1] + l.box[3]) / 2.0, 384, 1);
        EXPECT_EQ(l.boxBottom, l.box[3]);
      } else {
        // Bottom middle: the box stands on the bottom edge around the middle.
        EXPECT_EQ(l.box[3], 768);
        EXPECT_NEAR((l.box[0] + l.box[2]) / 2.0, 384, 2);
        EXPECT_EQ(l.boxBottom, -1);
      }
      // Both tips lie inside the box.
      for (double x : {l.nx, l.ex, l.cx}) {
        EXPECT_GE(x, l.box[0]);
        EXPECT_LE(x, l.box[2]);
      }
      for (double y : {l.ny, l.ey, l.cy}) {
        EXPECT_GE(y, l.box[1]);
        EXPECT_LE(y, l.box[3]);
      }
    }
  }
  ObsOverlay unsolved;
  EXPECT_FALSE(unsolved.LayoutCompass(768, 768, CompassSettings(0), kCompassFont).available);
}

std::filesystem::path DemoFrame() {
  return std::filesystem::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield" / "frame000.fit";
}

// The compass over the sample's first frame points where astropy's plate solution puts north and
// east (10 arcseconds from the centre), with the display as it is and flipped top-bottom.
TEST_F(ViewerTest, CompassOfTheSampleAgreesWithAstropy) {
  CImgData& image = AddImage(512, 512, std::vector<uint16_t>(512 * 512, 100));
  ASSERT_TRUE(image.LoadWCSFromFile(DemoFrame().string()));
  image.SetWCSValid(true);
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "viewer" / "compass_directions.py", {DemoFrame().string(), "257", "257"});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const nlohmann::json truth = nlohmann::json::parse(r.out);
  const double north = truth["north"].get<double>(), east = truth["east"].get<double>();

  CImgViewerDlg dlg(&host_);
  dlg.Init();
  for (const bool flipV : {false, true}) {
    SETTINGS_TRANSFORM_DISPLAY transform{};
    transform.flipVertical = flipV;
    dlg.SetDisplayTransform(transform);
    dlg.PrepareObsOverlay();
    const OBS_COMPASS_LAYOUT l =
        dlg.GetObsOverlay()->LayoutCompass(768, 768, CompassSettings(0), kCompassFont);
    ASSERT_TRUE(l.available);
    // A top-bottom flip of the display mirrors the screen directions.
    const double wantN = flipV ? 180.0 - north : north, wantE = flipV ? 180.0 - east : east;
    EXPECT_NEAR(AngleApart(ScreenAngle(l.nx - l.cx, l.ny - l.cy), wantN), 0, 1.0) << flipV;
    EXPECT_NEAR(AngleApart(ScreenAngle(l.ex - l.cx, l.ey - l.cy), wantE), 0, 1.0) << flipV;
  }
}

TEST_F(ViewerTest, ObserverPanelOfTheSampleFrame) {
  CImgData& image = AddImage(512, 512, std::vector<uint16_t>(512 * 512, 100));
  ASSERT_TRUE(image.LoadWCSFromFile(DemoFrame().string()));
  image.SetWCSValid(true);
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  SETTINGS_IMG_OVERLAY s{};
  s.observerStationCode = s.observerPlateScale = s.observerFOVCurrent = s.observerFOVCamera = 1;
  std::string code;
  GetActiveObservatoryCode(code);
  // 0.000416667 degrees per pixel: 1.5"/px; 512 pixels: 12.8'; the 768-pixel view at 1x: 19.2',
  // at 2x: 9.6'.
  dlg.PrepareObsOverlay();
  EXPECT_EQ(dlg.GetObsOverlay()->ObserverPanelText(s),
            "Stn: " + code + "\r\nPSc: 1.50\"/px\r\nFOV: 19.2 x 19.2 arcmin\r\nCam: 12.8 x 12.8 arcmin");
  dlg.SetZoom(64);
  dlg.PrepareObsOverlay();
  EXPECT_NE(dlg.GetObsOverlay()->ObserverPanelText(s).find("FOV: 9.6 x 9.6 arcmin"), std::string::npos);
  // Without a plate solution the values are five hyphens.
  image.SetWCSValid(false);
  dlg.UpdateObserverInfo();
  EXPECT_EQ(dlg.GetObsOverlay()->ObserverPanelText(s),
            "Stn: " + code + "\r\nPSc: -----\r\nFOV: -----\r\nCam: -----");
}

// The date and hour of a Unix time, as the overlay asks the Sun for them.
void SunDateOf(double t, int* year, int* month, int* day, double* hour) {
  double jd = 0, d = 0;
  UnixTimeToJD(&jd, t);
  JDToCalendarDay(year, month, &d, jd);
  *day = static_cast<int>(d);
  *hour = (d - *day) * 24;
}

constexpr double kSampleTime = 1773543600.0;  // 2026-03-15 03:00:00 UTC

TEST_F(ViewerTest, ObjectPanelAndElongationFromTheDistances) {
  CImgData& image = AddImage(64, 64, std::vector<uint16_t>(64 * 64, 100));
  image.SetObsTime(kSampleTime);
  ObsOverlay overlay(&host_);
  SETTINGS_IMG_OVERLAY s{};
  s.objectInfoMask = 0xFF;
  EXPECT_EQ(overlay.ObjectPanelText(s), "---");
  int year = 0, month = 0, day = 0;
  double hour = 0, R = 0, theta = 0;
  SunDateOf(kSampleTime, &year, &month, &day, &hour);
  SunPositionSPA(year, month, day, &R, &theta, nullptr, hour, nullptr);
  ASSERT_GT(R, 0.98);
  struct Case {
    double earth, sun, elongation;
  } cases[] = {
      {0.5, R - 0.5, 0},                      // between the Earth and the Sun
      {0.5, R + 0.5, 180},                    // opposite the Sun
      {0.75, std::sqrt(R * R + 0.5625), 90},  // at quadrature
  };
  for (const Case& c : cases) {
    overlay.SetObjectData(10, 20, 30, 40, 50, c.earth, c.sun, 1, 2, 3.456, 270, 0, 0, 0);
    EXPECT_NEAR(overlay.GetElongation(), c.elongation, 1e-3) << c.earth;
  }
  // The comet photometry is handed the altitude and both distances.
  EXPECT_EQ(host_.appliedObjectData, (std::vector<double>{40, 0.75, std::sqrt(R * R + 0.5625)}));
  // PsAng and PsAMV at 0: no line pair for them.
  overlay.SetObjectData(10, 20, 12.34, 40, 50, 0.75, std::sqrt(R * R + 0.5625), 1, 2, 3.456, 270, 0, 0, 0);
  EXPECT_EQ(overlay.ObjectPanelText(s),
            "Elong: 90.0 deg\r\nPhase: 12.3 deg\r\n  Alt: 40.0 deg\r\n   Az: 50.0 deg\r\nEarth: 0.750 AU\r\n"
            "  Sun: " + [&] { char t[32]; std::snprintf(t, sizeof t, "%.3f", std::sqrt(R * R + 0.5625)); return std::string(t); }() +
                " AU\r\n PABL: 1.0 deg\r\n PABB: 2.0 deg\r\nSpeed: 3.46\"/min\r\n   PA: 270.0 deg");
  overlay.SetObjectData(10, 20, 12.34, 40, 50, 0.75, 1, 1, 2, 3.456, 270, 0, 5, 0);
  EXPECT_NE(overlay.ObjectPanelText(s).find("\r\nPsAng: 5.0 deg\r\nPsAMV: 0.0 deg"), std::string::npos);
  s.objectInfoMask = (1u << kObjectInfoPanel) | (1u << kObjectInfoAltAz);
  EXPECT_EQ(overlay.ObjectPanelText(s), "  Alt: 40.0 deg\r\n   Az: 50.0 deg");
  overlay.Reset();
  EXPECT_EQ(overlay.ObjectPanelText(s), "---");
}

// With the Sun just east of the object (same declination) the anti-solar direction is west: 270
// degrees, drawn to the right on a north-up display that is not mirrored and to the left when it is.
TEST_F(ViewerTest, SunArrowPointsAwayFromTheSun) {
  CImgData& image = AddImage(64, 64, std::vector<uint16_t>(64 * 64, 100));
  image.SetObsTime(kSampleTime);
  int year = 0, month = 0, day = 0;
  double hour = 0, sunRa = 0, sunDec = 0;
  SunDateOf(kSampleTime, &year, &month, &day, &hour);
  SunRADec(year, month, day, nullptr, &sunRa, &sunDec, hour);
  ObsOverlay overlay(&host_);
  EXPECT_FALSE(overlay.LayoutSunArrow(768, 768, -1, kCompassFont).available) << "no orientation yet";
  overlay.SetObjectData(sunRa - 1, sunDec, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0);
  OBS_OVERLAY_ORIENTATION& o = overlay.GetOrientation();
  o.available = 1;
  for (const bool mirrored : {false, true}) {
    o.mirrored = mirrored;
    const OBS_SUN_ARROW_LAYOUT a = overlay.LayoutSunArrow(768, 768, -1, kCompassFont);
    ASSERT_TRUE(a.available);
    EXPECT_EQ(a.text, "Sol: 270 deg");
    EXPECT_NEAR(a.angle, mirrored ? 270 : 90, 0.5);
    EXPECT_EQ(a.tipX > a.tailX, !mirrored);
    EXPECT_NEAR(a.tipY, a.tailY, 0.5);
    EXPECT_EQ(a.box[0], 0);
    EXPECT_NEAR((a.box[1] + a.box[3]) / 2.0, 384, 1);  // centred without a compass above it
  }
  // Below a compass box ending at 500: 5 points lower.
  EXPECT_EQ(overlay.LayoutSunArrow(768, 768, 500, kCompassFont).box[1], 505);
}

TEST_F(ViewerTest, DatasetMidTimeOfTheFirstAndLastImage) {
  testsupport::RecordingMessageBox alerts;
  CImgData& first = AddImage(8, 8, std::vector<uint16_t>(64, 1));
  CImgData& last = AddImage(8, 8, std::vector<uint16_t>(64, 1));
  first.SetTimeStamp(kSampleTime, 30);
  last.SetTimeStamp(kSampleTime + 600, 60);
  MID_EXPOSURE_RULE rule;  // time stamps mark the start of the exposure
  std::vector<double> list = {1, 2};
  ASSERT_TRUE(BuildDatasetMidTimeList(&first, &last, rule, list));
  ASSERT_EQ(list.size(), 1u);
  // (t + 15 + t + 600 + 30) / 2 = t + 322.5 s.
  EXPECT_NEAR(list[0], 2440587.5 + (kSampleTime + 322.5) / 86400.0, 1e-8);
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_FALSE(BuildDatasetMidTimeList(nullptr, nullptr, rule, list));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(BuildDatasetMidTimeList(&first, nullptr, rule, list));
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "There must be at least one image loaded.");
  EXPECT_EQ(alerts.Alerts()[1].request.text, "Reference image is NULL.");
}

}  // namespace
