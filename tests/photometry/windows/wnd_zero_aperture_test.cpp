// The zero-aperture window in the program offscreen, on the sample field: opened from the viewer's
// Create > "Zero Aperture...", a run of radii 2 to 7 on a bright star adds six observations whose
// fluxes are photutils' exact circles of radius sqrt(r² + r + 1/3), and the live aperture record
// and the override are unchanged afterwards.
#include "photometry/windows/wnd_zero_aperture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "image/aperture_photometry.h"
#include "reports/observations_dlg.h"
#include "reports/windows/wnd_observations.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/sanitized_build.h"
#include "viewer/windows/demofield_viewer_fixture.h"

namespace windowtest {
namespace {

using nlohmann::json;

// A script that fails is recorded here as a test failure and yields an empty array, so the size
// check at each call site ends the test before an element is read.
json RunZeroApertureScript(const char* folder, const char* script, const std::vector<std::string>& args) {
  const platform::ChildResult r = testsupport::RunPythonScript(testsupport::FixtureDir() / folder / script, args);
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  return r.Succeeded() ? json::parse(r.out) : json::array();
}

class WndZeroApertureProgramTest : public DemofieldViewerTest {
 protected:
  // Hides the observations window that the run opens and flushes events before the base fixture's
  // own teardown runs.
  void TearDown() override {
    core().ShowCatalogWindow("WndObservations", false);
    Flush();
    DemofieldViewerTest::TearDown();
  }
};

// Photutils picks the star, the viewer is centred on it, and the window measures it. Each
// resulting entry is then measured again by photutils at the entry's own position, so a small
// shift of the centroid does not count as a flux error.
TEST_F(WndZeroApertureProgramTest, RunOfSixRadiiMatchesExactCircles) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the logic test checks the run there");
  ASSERT_TRUE(core().LoadStarCatalog(true));
  ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 60));
  viewer_->SetShowStack(false);
  viewer_->ShowFrame(0, 0);

  // The brightest star away from the edges, found by photutils on frame 0.
  const uint16_t* frame = core().GetImage(0)->GetPixels();
  // The copy goes to the script through a FITS file while `frame` stays the input of
  // MeasureAperture below, so both sides work on the same pixels.
  const std::vector<uint16_t> pixels(frame, frame + 512 * 512);
  const std::string fits = (dir_ / "frame0.fits").string();
  testsupport::WriteBinaryFile(fits, testsupport::UnsignedInt16FitsBytes(512, 512, pixels));
  const json stars = RunZeroApertureScript("image", "aperture_reference.py", {"find", fits, "1"});
  ASSERT_EQ(stars.size(), 1u);
  // Adding 0.5 before the cast rounds to the nearest pixel: 100.7 gives 101 and 100.3 gives 100.
  viewer_->CenterOnXY(static_cast<int>(stars[0][0].get<double>() + 0.5), static_cast<int>(stars[0][1].get<double>() + 0.5));

  APERTURE_SETTINGS user;
  InitApertureSettings(&user);
  // 5.5 equals none of the whole radii of the run, so a record left behind by it would show in the
  // byte comparison at the end.
  user.radius1[0] = user.radius2[0] = 5.5;
  user.deadZone[0] = 4;
  core().SetApertureSettings(user);
  core().SetApertureRadiusOverride(-1);

  MyMenuItem* item = wnd_->menuBar()->getMenuItemWithSelector("onCreateZeroAperture");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->invokeIfEnabled());
  Flush();
  auto* zero = dynamic_cast<WndZeroAperture*>(wnd_->getCompanion("WndZeroAperture"));
  ASSERT_NE(zero, nullptr) << "the zero-aperture window, not a placeholder";
  EXPECT_EQ(zero->txtMin()->text(), "2");
  EXPECT_EQ(zero->txtMax()->text(), "7");
  zero->btnCreate()->click();
  Flush();

  auto* obsWnd = dynamic_cast<WndObservations*>(norvex().getWindow("WndObservations"));
  ASSERT_NE(obsWnd, nullptr) << alerts_.LastAlert();
  const auto& entries = obsWnd->getDlgObservations()->GetObservations();
  // Both ends of the range count: 7 - 2 + 1 = 6. The loop below also relies on rising order,
  // taking radius 2 for index 0 and 7 for index 5.
  ASSERT_EQ(entries.size(), 6u) << alerts_.LastAlert();
  EXPECT_TRUE(zero->window()->isVisible() || !zero->window()->isHidden()) << "the window stays open";

  OBSERVATORY_INFO observatory;
  InitObservatoryInfo(observatory);
  SETTINGS_SKY_BKGND sky;
  InitSkyBkgndSettings(&sky);
  for (size_t i = 0; i < entries.size(); ++i) {
    const double r = 2 + static_cast<double>(i);
    const OBSERVATION_ENTRY& e = *entries[i];
    // The sky level is ours, from the same annulus, so only the aperture sums are compared.
    APERTURE_SETTINGS aperture;
    // Starts from the defaults and not from `user`, whose dead zone of 4 would give another sky
    // annulus.
    InitApertureSettings(&aperture);
    aperture.radius1[0] = aperture.radius2[0] = r;
    APERTURE_RESULT ours;
    ASSERT_TRUE(MeasureAperture(frame, aperture, observatory, sky, 512, 512, e.x, e.y, &ours, 0));
    // Photutils puts a pixel's centre at a whole number, half a pixel below the observation's
    // coordinates: 100.5 is passed as 100.
    char text[3][40];
    std::snprintf(text[0], sizeof text[0], "%.10g", e.x - 0.5);
    std::snprintf(text[1], sizeof text[1], "%.10g", e.y - 0.5);
    std::snprintf(text[2], sizeof text[2], "%.10g", ours.sky);
    // r² + r + 1/3 is the mean of x² between r and r + 1. For radius 2 that is 19/3, a circle of
    // radius about 2.5166.
    const json reference = RunZeroApertureScript(
        "image", "aperture_reference.py", {"flux", fits, std::to_string(std::sqrt(r * r + r + 1.0 / 3)), text[0], text[1], text[2]});
    ASSERT_EQ(reference.size(), 1u);
    const double expected = reference[0].get<double>();
    // The tolerance is one percent of the reference, so the reference flux must be positive for
    // the check to pass.
    EXPECT_NEAR(e.flux, expected, 0.01 * expected) << "radius " << r;
  }
  EXPECT_LT(entries[0]->flux, entries[5]->flux) << "the larger apertures hold more of the star";

  const APERTURE_SETTINGS after = core().GetApertureSettings();
  EXPECT_EQ(std::memcmp(&after, &user, sizeof user), 0) << "the live record put back";
  EXPECT_EQ(core().GetApertureRadiusOverride(), -1);
  EXPECT_GT(GrabWindowToPng(*zero, (pngs_ / "zero_aperture.png").string()).width(), 50);
}

}  // namespace
}  // namespace windowtest
