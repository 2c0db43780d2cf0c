// A listed observation shown in the image viewer: its motion for the track panel (ephemeris,
// reference observation or its own pixel rates), its frame or the stack of its frames centred on
// it over the sample field, the overlay's panels, and the refusals that change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/sky_motion.h"
#include "image/img_data.h"
#include "reports/observation_entry.h"
#include "support/demofield_set.h"
#include "support/recording_message_box.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/observation_in_viewer.h"
#include "viewer/viewer_fixture.h"

namespace {

using viewertest::ViewerTest;

// The entry is value-initialised, so flags, frames and pixel position start at 0. The coordinate
// texts are fixed and not derived from ra and dec, so a test may move the position without
// changing the text it later looks for.
OBSERVATION_ENTRY ShownEntry(const char* trkSub, double t, double ra, double dec) {
  OBSERVATION_ENTRY e{};
  std::strcpy(e.trkSub, trkSub);
  std::strcpy(e.raText, "12 30 00.00");
  std::strcpy(e.decText, "+30 00 00.0");
  e.timeFirst = e.timeLast = t;
  e.exposureFirst = e.exposureLast = 30;
  e.ra = ra;
  e.dec = dec;
  // Absence of a rate has its own marker because 0 is treated differently: a marked axis is left
  // out of the motion, while a zero rate makes ObservationMotion refuse it.
  e.motionX0 = e.motionY0 = e.motionX1 = e.motionY1 = kViewerNoMotion;
  return e;
}

class ObservationMotionTest : public ViewerTest {
 protected:
  // Overriding SetUp replaces the base version, so the base must be called by hand before its
  // image helpers are used.
  void SetUp() override {
    ViewerTest::SetUp();
    AttachWcs(AddImage(100, 100, std::vector<uint16_t>(10000, 0)), 0, 50, 50);
  }
};

TEST_F(ObservationMotionTest, TheEphemerisDecidesForAPositionTakenFromIt) {
  OBSERVATION_ENTRY e = ShownEntry("T", 1000, 187.5, 30);
  e.flags = OBS_FLAG_POSITION_FROM_EPHEMERIS;
  // Frames 3 and 8 have their middle at 5.5, which the check on ephemerisAsked below expects as 5,
  // rounded down.
  e.frameFirst = 3;
  e.frameLast = 8;
  double speed = -1, pa = -1;
  EXPECT_FALSE(ObservationMotion(host_, e, nullptr, &speed, &pa)) << "no ephemeris attached";
  host_.ephemerisSet = true;
  host_.ephemerisSpeed = 2.5;
  host_.ephemerisPA = 117;
  // This reference would give a motion of its own: 0.1 degree of right ascension at declination 30
  // is about 312" in 50 minutes, or 6.2"/min. Getting 2.5 back therefore shows that the ephemeris
  // takes precedence.
  OBSERVATION_ENTRY other = ShownEntry("T", 4000, 187.6, 30);
  ASSERT_TRUE(ObservationMotion(host_, e, &other, &speed, &pa)) << "the reference does not count here";
  EXPECT_EQ(speed, 2.5);
  EXPECT_EQ(pa, 117);
  EXPECT_EQ(host_.ephemerisAsked.back(), 5) << "the middle frame";
}

TEST_F(ObservationMotionTest, AReferenceGivesTheWayFromTheEarlierToTheLater) {
  // 60" north in 10 minutes: 6"/min at position angle 0, whichever of the two is shown.
  const OBSERVATION_ENTRY early = ShownEntry("T", 1000, 187.5, 30);
  const OBSERVATION_ENTRY late = ShownEntry("T", 1600, 187.5, 30 + 60.0 / 3600);
  // Both orders must give north. If the direction ran from the shown entry to the reference, the
  // second pass would yield 180 degrees.
  for (const auto& [shown, reference] : {std::pair{&early, &late}, std::pair{&late, &early}}) {
    double speed = 0, pa = 0;
    ASSERT_TRUE(ObservationMotion(host_, *shown, reference, &speed, &pa));
    EXPECT_NEAR(speed, 6.0, 1e-6);
    // Adding 360 and taking the remainder turns 360 into 0, so both ways of writing north pass.
    EXPECT_NEAR(std::fmod(pa + 360, 360), 0.0, 1e-6);
  }
  // The twin is 0.1 degree away at the same time, so there is a distance but no elapsed time to
  // divide it by.
  const OBSERVATION_ENTRY twin = ShownEntry("T", 1000, 187.6, 30);
  double speed = 0, pa = 0;
  EXPECT_FALSE(ObservationMotion(host_, early, &twin, &speed, &pa)) << "one time: no motion";
}

TEST_F(ObservationMotionTest, OwnRatesAreAveragedBeforeTheyBecomeAMotion) {
  // Rates are seconds per pixel, so a larger number is a slower motion. 40 and 80 average to 60
  // s/px, one pixel a minute; averaging the speeds 1.5 and 0.75 instead would give 1.125, far
  // outside the tolerance. The last row shows that a single zero rate refuses the motion although
  // the other three are usable.
  struct Case {
    double x0, y0, x1, y1;
    bool valid;
    double speed;  // "/min at 1"/pixel
  } cases[] = {
      {40, kViewerNoMotion, 80, kViewerNoMotion, true, 1.0},  // mean 60 s/px, not the mean of 1.5 and 0.75
      {kViewerNoMotion, 30, kViewerNoMotion, 30, true, 2.0},
      {kViewerNoMotion, kViewerNoMotion, kViewerNoMotion, kViewerNoMotion, false, 0},
      {60, 0, 60, 60, false, 0},
  };
  for (const Case& c : cases) {
    OBSERVATION_ENTRY e = ShownEntry("T", 1000, 187.5, 30);
    e.motionX0 = c.x0;
    e.motionY0 = c.y0;
    e.motionX1 = c.x1;
    e.motionY1 = c.y1;
    double speed = 0, pa = 0;
    EXPECT_EQ(ObservationMotion(host_, e, nullptr, &speed, &pa), c.valid) << c.x0 << " " << c.y0;
    if (c.valid) {
      EXPECT_NEAR(speed, c.speed, 1e-3) << c.x0 << " " << c.y0;
    }
  }
}

TEST(ListObservationsInOverlay, MotionOnlyBetweenDistinctTimesAndPlaces) {
  // With y left at 0, x alone sets the pixel distance: 10 to 11 is exactly one pixel and counts as
  // motion, while 10 to 10.9 does not.
  OBSERVATION_ENTRY a = ShownEntry("", 1000, 187.5, 30);
  OBSERVATION_ENTRY b = ShownEntry("", 1600, 187.5, 30 + 60.0 / 3600);  // 6"/min due north
  a.x = 10;
  b.x = 11;
  // Its x stays 0, ten pixels from a, so the equal time is the only reason for refusing a motion.
  const OBSERVATION_ENTRY sameTime = ShownEntry("", 1000, 187.5, 30 + 60.0 / 3600);
  OBSERVATION_ENTRY samePlace = b;
  samePlace.x = 10.9;
  struct Case {
    const char* what;
    std::vector<const OBSERVATION_ENTRY*> list;
    const char* motion;
  } cases[] = {{"one observation", {&a}, "-----"},
               {"two", {&a, &b}, "6\"/min"},
               {"one time", {&a, &sameTime}, "-----"},
               {"less than a pixel apart", {&a, &samePlace}, "-----"},
               {"later first", {&b, &a}, "-----"}};
  // Unlike ObservationMotion, which accepts its two entries in either order, the list must run
  // forward in time: {b, a} gives no motion.
  for (const Case& c : cases) {
    ObsOverlay overlay;
    // A leftover entry is put in first. If the listing appended instead of replacing, the count
    // below would be one too high.
    overlay.AddObservation(std::make_unique<OBS_OVERLAY_ENTRY>());
    ListObservationsInOverlay(overlay, c.list, "433", "Eros", "TRK0001", MID_EXPOSURE_RULE{});
    EXPECT_STREQ(overlay.GetObjectInfo().motion, c.motion) << c.what;
    EXPECT_STREQ(overlay.GetObjectInfo().permID, "433");
    EXPECT_STREQ(overlay.GetObjectInfo().trkSub, "TRK0001");
    EXPECT_TRUE(overlay.IsShowObjectInfo());
    ASSERT_EQ(overlay.GetObservationCount(), static_cast<int>(c.list.size())) << c.what;
    EXPECT_EQ(overlay.GetObservation(0)->x, c.list[0]->x) << c.what;
  }
}

class ShowObservationTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    // The images reach the host before the viewer is built, so Init already runs with the sample
    // frames in place.
    set_ = std::make_unique<testsupport::DemoFieldSet>();
    host_.images = set_->Images();
    viewer_ = std::make_unique<CImgViewerDlg>(&host_);
    viewer_->Init();
  }
  // Mover A as measured over frames first..last: its mean truth pixel and its rates.
  OBSERVATION_ENTRY MoverA(int first, int last) const {
    int x0, y0, x1, y1;
    set_->MoverPosition(0, first, &x0, &y0);
    set_->MoverPosition(0, last, &x1, &y1);
    CImgData& a = set_->Frame(first);
    CImgData& b = set_->Frame(last);
    OBSERVATION_ENTRY e = ShownEntry("MOVA001", a.GetObsTime(), 0, 0);
    std::strcpy(e.provID, "2025 AA1");
    e.timeLast = b.GetObsTime();
    e.exposureFirst = a.GetExposure();
    e.exposureLast = b.GetExposure();
    e.frameFirst = first;
    e.frameLast = last;
    // The fractions keep the position off whole pixels, so a test can tell the exact value from a
    // rounded one: x from 100 to 111 would give 105.9.
    e.x = (x0 + x1) / 2.0 + 0.4;
    e.y = (y0 + y1) / 2.0 + 0.7;
    e.mag = 17.3;
    // Rates are elapsed seconds per pixel moved; 10 pixels in 600 s would be 60. An axis without
    // movement gets the marker instead of a division by zero, and a single-frame entry keeps the
    // markers set by ShownEntry.
    if (last > first) {
      const double dt = b.GetObsTime() - a.GetObsTime();
      e.motionX0 = e.motionX1 = x1 != x0 ? dt / (x1 - x0) : kViewerNoMotion;
      e.motionY0 = e.motionY1 = y1 != y0 ? dt / (y1 - y0) : kViewerNoMotion;
    }
    return e;
  }
  // The view centre is in whole pixels and may be up to one pixel off, but the crosshair must keep
  // the exact fractional position. A failed ASSERT here leaves only this helper, and the calling
  // test goes on.
  void ExpectCentredOn(const OBSERVATION_ENTRY& e) const {
    int cx = 0, cy = 0;
    viewer_->GetCenter(&cx, &cy);
    EXPECT_LE(std::fabs(cx - e.x), 1.0);
    EXPECT_LE(std::fabs(cy - e.y), 1.0);
    double hx = 0, hy = 0;
    ASSERT_TRUE(viewer_->GetCrosshairPosition(&hx, &hy));
    EXPECT_EQ(hx, e.x);
    EXPECT_EQ(hy, e.y);
    EXPECT_TRUE(viewer_->IsShowCrosshair());
  }
  // Members are destroyed in reverse order, so the viewer goes before the image set, and both go
  // before the host in the base class.
  std::unique_ptr<testsupport::DemoFieldSet> set_;
  std::unique_ptr<CImgViewerDlg> viewer_;
};

TEST_F(ShowObservationTest, ASingleFrameObservationShowsItsFrameAndFillsTheOverlay) {
  const OBSERVATION_ENTRY e = MoverA(5, 5);
  // Both modes are switched on beforehand, so finding them off afterwards proves that showing the
  // observation reset them.
  viewer_->SetShowStack(true);
  viewer_->SetUseExternalImage(true);
  ASSERT_TRUE(ShowObservationInViewer(*viewer_, e, nullptr));
  EXPECT_FALSE(viewer_->IsShowStack());
  EXPECT_FALSE(viewer_->IsUseExternalImage());
  EXPECT_EQ(host_.blinkStops, 1);
  int start = -1, end = -1;
  viewer_->GetFrameIndexes(&start, &end);
  EXPECT_EQ(start, 5);
  EXPECT_EQ(end, 5);
  ExpectCentredOn(e);

  ObsOverlay& overlay = *viewer_->GetObsOverlay();
  EXPECT_STREQ(overlay.GetObjectInfo().provID, "2025 AA1");
  EXPECT_STREQ(overlay.GetObjectInfo().trkSub, "MOVA001");
  EXPECT_STREQ(overlay.GetObjectInfo().motion, "-----") << "a single frame without reference has no motion";
  EXPECT_STREQ(overlay.GetObjectInfo().positionAngle, "-----");
  ASSERT_EQ(overlay.GetObservationCount(), 1);
  EXPECT_EQ(overlay.GetObservation(0)->x, e.x);
  const std::string panel = overlay.ObservationPanelText(viewer_->GetOverlaySettings(), -1, -1);
  EXPECT_NE(panel.find("12 30 00.00"), std::string::npos) << panel;
  EXPECT_NE(panel.find("17.3"), std::string::npos) << panel;

  // Another observation replaces the listed one, and its reference gives the motion.
  const OBSERVATION_ENTRY later = MoverA(9, 9);
  OBSERVATION_ENTRY earlier = e;
  // MoverA puts every entry at ra 0 and dec 0, so the two would coincide on the sky. 0.001 degree
  // sets them 3.6" apart and gives a motion to display.
  earlier.dec = 0.001;
  ASSERT_TRUE(ShowObservationInViewer(*viewer_, later, &earlier));
  EXPECT_EQ(overlay.GetObservationCount(), 1);
  EXPECT_EQ(overlay.GetObservation(0)->x, later.x);
  EXPECT_NE(std::string(overlay.GetObjectInfo().motion).find("\"/min"), std::string::npos);
  EXPECT_NE(std::string(overlay.GetObjectInfo().positionAngle).find(" deg"), std::string::npos);
  ExpectCentredOn(later);
}

TEST_F(ShowObservationTest, AStackedObservationIsStackedAlongItsMotionAndCentred) {
  const OBSERVATION_ENTRY e = MoverA(0, 11);
  ASSERT_TRUE(ShowObservationInViewer(*viewer_, e, nullptr));
  EXPECT_TRUE(viewer_->IsShowStack());
  EXPECT_EQ(viewer_->GetStackSource(), kViewerSourceObsList);
  int start = -1, end = -1;
  viewer_->GetFrameIndexes(&start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 11);
  ExpectCentredOn(e);
  double r[4];
  viewer_->GetStackMotion(&r[0], &r[1], &r[2], &r[3]);
  EXPECT_EQ(r[0], e.motionX0);
  EXPECT_EQ(r[3], e.motionY1);
  // The tracked stack holds mover A as a point where the observation lies.
  const uint16_t* tracked = viewer_->GetStackBuffer(kStackTracked);
  ASSERT_NE(tracked, nullptr);
  int px = 0, py = 0;
  uint16_t best = 0;
  // Finds the brightest pixel in a 9 by 9 window around the truncated position. Indexing assumes
  // rows of 512 pixels and has no bounds test, so the mover must lie at least 4 pixels inside the
  // picture.
  for (int j = static_cast<int>(e.y) - 4; j <= static_cast<int>(e.y) + 4; ++j) {
    for (int i = static_cast<int>(e.x) - 4; i <= static_cast<int>(e.x) + 4; ++i) {
      if (tracked[j * 512 + i] > best) {
        best = tracked[j * 512 + i];
        px = i;
        py = j;
      }
    }
  }
  // The tolerance covers the 0.4 and 0.7 added to the true mean position as well as a peak that
  // can only fall on whole pixels.
  EXPECT_LE(std::fabs(px - e.x), 1.5);
  EXPECT_LE(std::fabs(py - e.y), 1.5);
  EXPECT_NE(std::string(viewer_->GetObsOverlay()->GetObjectInfo().motion), "-----") << "its own rates give one";
}

TEST_F(ShowObservationTest, AnObservationAlongTheEphemerisSelectsItsImagesAndCentres) {
  OBSERVATION_ENTRY e = MoverA(2, 7);
  e.flags = OBS_FLAG_POSITION_FROM_EPHEMERIS;
  // No ephemeris is set on the host here, so ObservationMotion has nothing to give; the
  // observation must be shown all the same.
  ASSERT_TRUE(ShowObservationInViewer(*viewer_, e, nullptr));
  ASSERT_EQ(host_.selectedRanges.size(), 1u);
  // The pair is a first frame and a count, not two indexes: frames 2 to 7 are six images.
  EXPECT_EQ(host_.selectedRanges[0], (std::pair<int, int>{2, 6}));
  int start = -1, end = -1;
  viewer_->GetFrameIndexes(&start, &end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 7);
  EXPECT_EQ(viewer_->GetStackSource(), kViewerSourceObsList);
  int cx = 0, cy = 0;
  viewer_->GetCenter(&cx, &cy);
  EXPECT_EQ(cx, static_cast<int>(std::lround(e.x)));
  EXPECT_EQ(cy, static_cast<int>(std::lround(e.y)));
}

TEST_F(ShowObservationTest, FullTextFieldsShowWholeAndNoMore) {
  OBSERVATION_ENTRY e = MoverA(5, 5);
  std::memset(e.trkSub, 'T', sizeof e.trkSub);  // no end mark
  std::memset(e.decText, 'D', sizeof e.decText);
  // Filling the padding with X means that a read running past a full field into it picks up
  // visible letters instead of stopping at a zero byte.
  std::memset(e.pad0, 'X', sizeof e.pad0);
  ASSERT_TRUE(ShowObservationInViewer(*viewer_, e, nullptr));
  ObsOverlay& overlay = *viewer_->GetObsOverlay();
  EXPECT_EQ(std::string(overlay.GetObjectInfo().trkSub), std::string(sizeof e.trkSub, 'T'));
  // The overlay's own field keeps its last byte for the end mark, so one character fewer than its
  // size is expected.
  EXPECT_EQ(std::string(overlay.GetObservation(0)->dec), std::string(sizeof overlay.GetObservation(0)->dec - 1, 'D'));
}

TEST_F(ShowObservationTest, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    int first, last;
    bool placeholder;
  } cases[] = {{"beyond the loaded images", 10, 12, false},
               {"frames in the wrong order", 6, 5, false},
               {"track-file placeholder", 5, 5, true}};
  for (const Case& c : cases) {
    // The entry is built from valid frame 5 and only then given the case's range, because MoverA
    // itself reads the frames it is passed.
    OBSERVATION_ENTRY e = MoverA(5, 5);
    e.frameFirst = c.first;
    e.frameLast = c.last;
    // The mark goes on frame 0 although the observation lies in frame 5, so a placeholder as first
    // image is enough for a refusal.
    set_->Frame(0).SetTrackFileOnly(c.placeholder);
    EXPECT_FALSE(ShowObservationInViewer(*viewer_, e, nullptr)) << c.what;
    // The mark is taken off again because the cases share one image set and one viewer.
    set_->Frame(0).SetTrackFileOnly(false);
    EXPECT_EQ(viewer_->GetObsOverlay()->GetObservationCount(), 0) << c.what;
    EXPECT_FALSE(viewer_->IsShowCrosshair()) << c.what;
    // No blink stop may be counted, so the refusal has to come before the viewer starts to change
    // state.
    EXPECT_EQ(host_.blinkStops, 0) << c.what;
  }
}

TEST_F(ShowObservationTest, AMeasurementWithoutCatalogueStarsIsToldAndNotHandedOn) {
  // The recorder must exist before the calls, since it collects the message boxes they raise.
  testsupport::RecordingMessageBox alerts;
  viewer_->CreateObservationAtCenter(nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(alerts.Count(), 0u) << "no measurement context: nothing to do";
  host_.measuring = true;
  viewer_->CreateObservationAtCenter(nullptr, 0, nullptr, nullptr);
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Star catalog not loaded");
  EXPECT_EQ(host_.measured, 0);
}

}  // namespace
