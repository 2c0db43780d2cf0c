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
#include "support/python_reference.h"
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
  return std::filesystem::path(NORVEX_TESTS_DIR).parent_path() / "samples" / "demofield" / "frame000.fit";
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

}  // namespace
