// The viewer's menus in the program offscreen, on the sample field: Create > "Stack - Ephemeris" and
// "Track - From Markers" either act or say in a message what they lack; Display > "Star Mask"
// paints the still stars blue, which "Inverted" does not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "reports/observations_dlg.h"
#include "reports/windows/wnd_observations.h"
#include "viewer/img_viewer_ctrl.h"

#include "support/sanitized_build.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/demofield_viewer_fixture.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

// Drives the viewer's menu entries on the loaded sample field and checks what the user gets: an
// alert, a new track, a changed picture or a measured magnitude. The tests share the fixture's
// window, viewer and alert recorder, and pick entries by selector through one helper. Alerts
// accumulate during a test, so a check either compares the count with one taken beforehand or
// reads the latest text. Markers and measurements take their position from the view centre, so the
// frame and centre must be set before the action is chosen.
class ViewerCreateMenuProgramTest : public DemofieldViewerTest {
 protected:
  // Goes through the menu item rather than calling the viewer directly, so an entry that is
  // missing or disabled fails here. The assertions return from this helper only; the calling test
  // runs on after a failure.
  void Choose(const char* action) {
    MyMenuItem* item = wnd_->menuBar()->getMenuItemWithSelector(action);
    ASSERT_NE(item, nullptr) << action;
    ASSERT_TRUE(item->invokeIfEnabled()) << action;
    Flush();
  }
};

TEST_F(ViewerCreateMenuProgramTest, StackEphemerisWithoutDatasetEphemerisSaysWhatIsMissing) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program");
  const size_t before = alerts_.Count();
  Choose("onCreateStackEphemeris");
  // Asserted rather than expected, because the next check reads the last alert and needs it to be
  // the one this action raised.
  ASSERT_EQ(alerts_.Count(), before + 1) << "a message, never nothing";
  EXPECT_NE(alerts_.LastAlert().find("Please attach ephemeris to the dataset."), std::string::npos)
      << alerts_.LastAlert();
}

TEST_F(ViewerCreateMenuProgramTest, TrackFromMarkersNamesAMissingMarkerThenMakesTheTrack) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program");
  Choose("onCreateTrackFromMarkers");
  ASSERT_GT(alerts_.Count(), 0u);
  EXPECT_EQ(alerts_.LastAlert(), "Error: Marker 1 is not set");

  // Mover A on two frames: the track follows it from the first image.
  const nlohmann::json& a = truth_["movers"][0]["frames"][2];
  // Entries 2 and 8 are six frames apart, which gives the mover two different positions and so a
  // motion to follow.
  const nlohmann::json& b = truth_["movers"][0]["frames"][8];
  viewer_->ShowFrame(2, 2);
  viewer_->CenterOnXY(a["x"].get<int>(), a["y"].get<int>());
  viewer_->SetMarker(1, false, true);
  Choose("onCreateTrackFromMarkers");
  EXPECT_EQ(alerts_.LastAlert(), "Error: Marker 2 is not set");

  viewer_->ShowFrame(8, 8);
  viewer_->CenterOnXY(b["x"].get<int>(), b["y"].get<int>());
  viewer_->SetMarker(2, false, true);
  // Both counts are taken after the two refusals, so the checks below see only what the third,
  // complete attempt adds: one track and no alert.
  const size_t tracks = core().GetTrackerResult().tracks.size();
  const size_t alerts = alerts_.Count();
  Choose("onCreateTrackFromMarkers");
  EXPECT_EQ(alerts_.Count(), alerts) << alerts_.LastAlert();
  ASSERT_EQ(core().GetTrackerResult().tracks.size(), tracks + 1);
  EXPECT_NE(norvex().getWindow("WndTrackNavigator"), nullptr) << "the new track is shown in the navigator";
}

TEST_F(ViewerCreateMenuProgramTest, StarMaskPaintsPixelsAboveTheMedianThresholdBlue) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program");
  const auto render = [&] {
    viewer_->GetViewCtrl()->RenderMain(true);
    const uint32_t* buffer = viewer_->GetViewCtrl()->GetMainBuffer();
    // The pixels are copied because the next render may reuse the control's buffer; without the
    // copy the two pictures could not be compared.
    return std::vector<uint32_t>(buffer, buffer + 768 * 768);
  };
  ASSERT_FALSE(viewer_->IsInverted());
  Choose("onDisplayInverted");
  const std::vector<uint32_t> inverted = render();
  // Choosing the entry a second time switches inversion off again, so the star mask is rendered
  // from the normal display.
  Choose("onDisplayInverted");
  Choose("onDisplayStarMask");
  ASSERT_EQ(viewer_->GetPixelMode(), kPixelModeStarMask);
  const std::vector<uint32_t> mask = render();
  size_t blue = 0, plain = 0, differ = 0;
  for (size_t i = 0; i < mask.size(); ++i) {
    // Blue sits in bits 16 to 23, red and green in the low 16 bits. A mask pixel of 0x00FF2020
    // gives b = 255 and counts as blue, and its low half 0x2020 must equal the inverted picture's.
    const uint32_t b = (mask[i] >> 16) & 0xFF;
    ASSERT_TRUE(b == 0 || b == 255) << "blue is the median test alone, pixel " << i;
    EXPECT_EQ(mask[i] & 0xFFFF, inverted[i] & 0xFFFF) << "red and green as inverted, pixel " << i;
    (b == 255 ? blue : plain)++;
    // Compares the whole word. With the low halves equal, a difference can come only from blue or
    // the top byte, so a count of zero would mean the mask added nothing to the inverted picture.
    if (mask[i] != inverted[i]) ++differ;
  }
  EXPECT_GT(blue, 0u) << "the field's stars";
  EXPECT_GT(plain, blue) << "the sky between them";
  EXPECT_GT(differ, 0u);
}

// Markers on one point, on one image or on two, give no motion: no track is made and the user is
// told how to place Marker 2.
TEST_F(ViewerCreateMenuProgramTest, TrackFromMarkersOnOnePointMakesNoTrackAndSaysWhy) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program");
  const nlohmann::json& a = truth_["movers"][0]["frames"][2];
  const struct {
    // The frame Marker 2 is placed on: 2 is Marker 1's own image, 8 is a later one.
    int secondFrame;
  } cases[] = {{2}, {8}};
  for (const auto& c : cases) {
    viewer_->ShowFrame(2, 2);
    viewer_->CenterOnXY(a["x"].get<int>(), a["y"].get<int>());
    viewer_->SetMarker(1, false, true);
    // Only the frame changes here. The view centre is left alone, so Marker 2 lands on the point
    // where Marker 1 was set.
    viewer_->ShowFrame(c.secondFrame, c.secondFrame);
    viewer_->SetMarker(2, false, true);
    // Read again in each pass, so each case is judged by its own attempt.
    const size_t tracks = core().GetTrackerResult().tracks.size();
    Choose("onCreateTrackFromMarkers");
    EXPECT_NE(alerts_.LastAlert().find("The markers give no motion"), std::string::npos) << alerts_.LastAlert();
    EXPECT_EQ(core().GetTrackerResult().tracks.size(), tracks) << "frame " << c.secondFrame;
  }
}

// File > Load Star Catalog answers in the viewer once the load has ended.
TEST_F(ViewerCreateMenuProgramTest, LoadStarCatalogTellsTheUserHowTheLoadEnded) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program");
  const size_t before = alerts_.Count();
  Choose("onFileLoadStarCatalog");
  // Waits for both conditions, since the end of the load and the arrival of its message are
  // separate events.
  ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog() && alerts_.Count() > before; }, 60));
  // rfind with position 0 matches only at the start of the text, so a result of 0 means the alert
  // begins with this prefix.
  EXPECT_EQ(alerts_.LastAlert().rfind("Info: Star catalog loaded OK: ", 0), 0u) << alerts_.LastAlert();
  EXPECT_FALSE(viewer_->GetCatalogStars().empty());
  // Ties the number in the message to the list the viewer holds, so the two cannot drift apart.
  EXPECT_NE(alerts_.LastAlert().find(std::to_string(viewer_->GetCatalogStars().size()) + " catalog stars"),
            std::string::npos);
}

// Photometry > "Calibrated Magnitudes" unchecked: a measurement uses no comparison stars, so its
// magnitude is instrumental; checked again, the calibrated magnitude comes back.
TEST_F(ViewerCreateMenuProgramTest, CalibratedMagnitudesOffMeasuresInstrumentalMagnitudes) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program");
  double x = 0, y = 0;
  ASSERT_NE(LoadCatalogAndPickBrightStar(&x, &y), nullptr);
  viewer_->SetShowStack(false);
  // The star's pixel was worked out with frame 0's plate solution, so the measurement must be made
  // on that frame and not on a stack.
  viewer_->ShowFrame(0, 0);
  const auto measure = [&]() -> double {
    // Centres again before each measurement, rounding to the nearest pixel: 200.6 becomes 201.
    // Each run therefore starts from the same place.
    viewer_->CenterOnXY(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    Choose("onCreateObservation");
    auto* obsWnd = dynamic_cast<WndObservations*>(norvex().getWindow("WndObservations"));
    // 1e9 stands for "no observation" and lies above the 1e8 limit checked after the first
    // measurement.
    if (obsWnd == nullptr || obsWnd->getDlgObservations()->GetObservations().empty()) return 1e9;
    // The list keeps earlier observations, so the newest one is read from the end.
    return obsWnd->getDlgObservations()->GetObservations().back()->mag;
  };
  const double calibrated = measure();
  ASSERT_LT(calibrated, 1e8) << alerts_.LastAlert();
  // The entry must start checked, otherwise the two toggles below would run in the opposite sense.
  ASSERT_TRUE(wnd_->menuBar()->getMenuItemWithSelector("onPhotometryCalibratedMagnitudes")->isChecked());
  Choose("onPhotometryCalibratedMagnitudes");
  const double instrumental = measure();
  Choose("onPhotometryCalibratedMagnitudes");
  const double again = measure();
  EXPECT_GT(std::abs(calibrated - instrumental), 1.0) << calibrated << " " << instrumental;
  // The same star, frame and centre with the setting restored must reproduce the first value,
  // which shows that the toggle leaves nothing behind.
  EXPECT_NEAR(again, calibrated, 1e-9);
}

}  // namespace
}  // namespace windowtest
