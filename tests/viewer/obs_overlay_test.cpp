// The observation overlay: which entry the observation panel shows, the lines of the two top
// panels, the exposure text, and that the panels are drawn into a picture.
#include "viewer/obs_overlay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "ui/image_surface.h"

namespace {

std::unique_ptr<OBS_OVERLAY_ENTRY> Entry(const char* date) {
  auto e = std::make_unique<OBS_OVERLAY_ENTRY>();
  std::strncpy(e->date, date, sizeof e->date - 1);
  std::strncpy(e->ra, "10 00 00.00", sizeof e->ra - 1);
  std::strncpy(e->dec, "+20 00 00.0", sizeof e->dec - 1);
  std::strncpy(e->magnitude, "17.2 V", sizeof e->magnitude - 1);
  std::strncpy(e->exposure, "1.500m (3x30s)", sizeof e->exposure - 1);
  return e;
}

SETTINGS_IMG_OVERLAY AllOn() {
  SETTINGS_IMG_OVERLAY s{};
  std::memset(&s, 1, 24);  // every line and panel switch
  return s;
}

TEST(ObsOverlayTest, ObservationPanelShowsTheEntryOfTheShownStack) {
  ObsOverlay overlay;
  for (const char* d : {"d0", "d1", "d2"}) overlay.AddObservation(Entry(d));
  struct Case {
    int count, index;
    const char* date;  // null: no entry
  };
  const Case cases[] = {
      {-1, -1, "d2"},     // no blink list: the last entry
      {3, 1, "d1"},       // one entry per stack
      {3, 3, nullptr},    // index past the stacks
      {2, 1, nullptr},    // entries and stacks differ in number
      {-1, 0, nullptr},   // only one of the two set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.index));
    const OBS_OVERLAY_ENTRY* e = overlay.ShownObservation(c.count, c.index);
    if (c.date == nullptr) {
      EXPECT_EQ(e, nullptr);
    } else {
      ASSERT_NE(e, nullptr);
      EXPECT_STREQ(e->date, c.date);
    }
  }
  overlay.Reset();
  EXPECT_EQ(overlay.ShownObservation(-1, -1), nullptr);
  EXPECT_EQ(overlay.GetObservation(0), nullptr);
}

TEST(ObsOverlayTest, PanelLinesFollowTheSwitchesAndTheShowFlag) {
  ObsOverlay overlay;
  OBS_OVERLAY_OBJECT_INFO& info = overlay.GetObjectInfo();
  std::strcpy(info.permID, "-----");
  std::strcpy(info.provID, "-----");
  std::strcpy(info.trkSub, "C0001");
  std::strcpy(info.motion, "1.23\"/min");
  std::strcpy(info.positionAngle, "123.5 deg");
  overlay.AddObservation(Entry("2024 03 05.12345 "));
  SETTINGS_IMG_OVERLAY s = AllOn();
  EXPECT_EQ(overlay.TrackPanelText(s), "");  // hidden until the show flag is set
  overlay.SetShowObjectInfo(true);
  EXPECT_EQ(overlay.TrackPanelText(s),
            "PermID: -----\r\nProvID: -----\r\nTrkSub: C0001\r\n Speed: 1.23\"/min\r\n    PA: 123.5 deg");
  EXPECT_EQ(overlay.ObservationPanelText(s, -1, -1),
            "Date: 2024 03 05.12345 \r\n  RA: 10 00 00.00\r\n Dec: +20 00 00.0\r\n Mag: 17.2 V\r\n Exp: 1.500m (3x30s)");
  s.trackPermID = s.trackProvID = 0;
  s.observationMagnitude = 0;
  EXPECT_EQ(overlay.TrackPanelText(s), "TrkSub: C0001\r\n Speed: 1.23\"/min\r\n    PA: 123.5 deg");
  EXPECT_EQ(overlay.ObservationPanelText(s, -1, -1),
            "Date: 2024 03 05.12345 \r\n  RA: 10 00 00.00\r\n Dec: +20 00 00.0\r\n Exp: 1.500m (3x30s)");
  s.overlayObservation = 0;
  EXPECT_EQ(overlay.ObservationPanelText(s, -1, -1), "");
  // An observation without a magnitude shows no magnitude line rather than a made-up value.
  s = AllOn();
  OBS_OVERLAY_ENTRY unmeasured = *overlay.GetObservation(0);
  unmeasured.magnitude[0] = '\0';
  overlay.Reset();
  overlay.SetShowObjectInfo(true);
  overlay.AddObservation(std::make_unique<OBS_OVERLAY_ENTRY>(unmeasured));
  EXPECT_EQ(overlay.ObservationPanelText(s, -1, -1),
            "Date: 2024 03 05.12345 \r\n  RA: 10 00 00.00\r\n Dec: +20 00 00.0\r\n Exp: 1.500m (3x30s)");
}

TEST(ObsOverlayTest, TotalExposureText) {
  struct Case {
    int count;
    double total, exposure;
    const char* text;
  };
  const Case cases[] = {
      {1, 30, 30, "30.000s (1x30s)"},
      {3, 90, 30, "1.500m (3x30s)"},
      {120, 7200, 60, "2.000h (120x60s)"},
      {2, 59.9, 29.95, "59.900s (2x29.9s)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTotalExposure(c.count, c.total, c.exposure), c.text);
}

// The track panel lands in the top-left corner and the observation panel in the top-right one,
// each a black box with a white frame; the rest of the picture is untouched.
TEST(ObsOverlayTest, PanelsAreDrawnInTheTopCorners) {
  ObsOverlay overlay;
  std::strcpy(overlay.GetObjectInfo().trkSub, "C0001");
  overlay.AddObservation(Entry("2024 03 05.12345 "));
  overlay.SetShowObjectInfo(true);
  ImageSurface surface(400, 300);
  surface.Clear(0.5, 0.5, 0.5, 1);
  surface.Draw([&] { overlay.Draw(400, 300, -1, -1, AllOn(), DCFontFace{"Menlo", 11}); });
  const SurfacePixel grey = surface.PixelAt(200, 250);
  EXPECT_EQ(grey.red, grey.blue);
  EXPECT_NEAR(grey.red, 128, 1);
  for (const int x : {3, 396}) {
    const SurfacePixel inside = surface.PixelAt(x, 3);
    EXPECT_EQ(inside.red, 0) << x;
  }
  // The top boxes are narrower than half the picture and end well above the compass placeholder
  // at the left middle and the observer panel at the bottom left.
  EXPECT_NEAR(surface.PixelAt(200, 3).red, 128, 1);
  EXPECT_NEAR(surface.PixelAt(3, 120).red, 128, 1);
}

}  // namespace
