// The known-object and observation steps of an unattended Z.A.Z.O. run over synthetic frames with
// one streaking mover and its track: the satellite match ends the known-object step also when it
// cannot start or finds no observatory, and the track's hits become its observations, one per hit
// in the hit's image, at the mover's places by astropy within 1 arcsecond.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "automation/auto_run_settings.h"
#include "controller/app_core.h"
#include "controller/review/fast_tracker_results_host.h"
#include "core/window_logic_ref.h"
#include "reports/observations_file.h"
#include "review/fast_tracker_results_dlg.h"
#include "support/python_reference.h"
#include "support/test_paths.h"
#include "support/tracker_search_set.h"
#include "tracking/fast_track.h"
#include "auto_run_step_fixture.h"

namespace {

namespace fs = std::filesystem;

class AutoRunFastStepsTest : public autoruntest::AutoRunStepTest {
 protected:
  // The controller with Z.A.Z.O. run settings over frames of one mover trailing 12 pixels per
  // exposure, and its track: a hit in each of the first five frames at the drawn position
  // (rounded to whole pixels, as the search gives them).
  void StartWithStreakingMover() {
    CreateController();
    ApplyRunSettings();
    autoRun_->GetSettings().trackerFlags = kTrackerFlagFast;
    autoRun_->GetSettings().skipSnapshots = true;
    testsupport::SearchSetOptions o;
    o.startTime = 1.7e9;
    o.spacing = 12;
    o.exposure = 10;
    o.movers = {testsupport::MovingSource{70, 60, 1.0, -0.6, 60000, 1.3, true}};
    ASSERT_NO_FATAL_FAILURE(LoadFrames(o));
    auto track = std::make_unique<FAST_TRACK>();
    *track = FAST_TRACK{};
    const testsupport::MovingSource& m = set_->Options().movers[0];
    track->hitCount = 5;
    track->motionX = m.vx;
    track->motionY = m.vy;
    track->accepted = 1;
    for (int k = 0; k < track->hitCount; ++k) {
      double x = 0, y = 0;
      set_->MoverPosition(m, k, &x, &y);
      track->hitImage[k] = k;
      track->hitX[k] = static_cast<float>(std::round(x));
      track->hitY[k] = static_cast<float>(std::round(y));
    }
    core_->GetFastTracks().push_back(std::move(track));
  }

  // The mover's drawn places in frames 0..4 from the first frame's plate solution (FITS pixels
  // from 1), as astropy gives them.
  std::vector<std::pair<double, double>> TruthPlaces() const {
    std::vector<std::string> args = {"forward", set_->FramePath(0).string()};
    for (int k = 0; k < 5; ++k) {
      double x = 0, y = 0;
      set_->MoverPosition(set_->Options().movers[0], k, &x, &y);
      args.push_back(std::to_string(x + 1));
      args.push_back(std::to_string(y + 1));
    }
    const platform::ChildResult sky =
        testsupport::RunPythonScript(testsupport::FixtureDir() / "astrometry" / "wcs_reference.py", args);
    EXPECT_TRUE(sky.Succeeded()) << sky.err << sky.error;
    std::vector<std::pair<double, double>> places;
    if (!sky.Succeeded()) return places;
    for (const auto& place : nlohmann::json::parse(sky.out)) places.emplace_back(place[0], place[1]);
    return places;
  }

  void ExpectObservationsOnTheMover() {
    const std::vector<std::pair<double, double>> truth = TruthPlaces();
    ASSERT_EQ(truth.size(), 5u);
    const ObservationList list = TrackObservations(0);
    ASSERT_EQ(list.size(), 5u) << Log();
    for (size_t k = 0; k < list.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_STREQ(list[k]->trkSub, "C00000");
      EXPECT_EQ(list[k]->frameFirst, static_cast<int>(k));
      EXPECT_EQ(list[k]->frameLast, static_cast<int>(k));
      EXPECT_EQ(list[k]->known, 0);
      const auto& [ra, dec] = truth[k];
      const double dRa = (list[k]->ra - ra) * std::cos(dec * M_PI / 180.0) * 3600.0;
      const double dDec = (list[k]->dec - dec) * 3600.0;
      EXPECT_LT(std::hypot(dRa, dDec), 1.0) << list[k]->raText << " " << list[k]->decText;
    }
  }
};

TEST_F(AutoRunFastStepsTest, MatchThatCannotStartStillLeadsToTheObservations) {
  // No results window in this program: the match cannot start.
  ASSERT_NO_FATAL_FAILURE(StartWithStreakingMover());
  ASSERT_TRUE(RunFromStep(6)) << Log();
  EXPECT_EQ(*exitStatus_, 0) << Log();
  const std::string log = Log();
  EXPECT_NE(log.find("HandleStepKnownObjects: Matching with artificial satellites could not start"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("CreateObservations: track 0: C00000 RA "), std::string::npos) << log;
  EXPECT_EQ(log.find("not available"), std::string::npos) << log;
  ExpectObservationsOnTheMover();
  EXPECT_TRUE(fs::exists(out_ / "track_list_all.trk"));
}

TEST_F(AutoRunFastStepsTest, MatchWithoutObservatoryEndsTheStepAndTheRunGoesOn) {
  ASSERT_NO_FATAL_FAILURE(StartWithStreakingMover());
  AppCoreFastTrackerResultsHost resultsHost;
  CFastTrackerResultsDlg results(&resultsHost);
  host_.logicRefFor["WndFastTrackerResults"] = WindowLogicRef::Of(&results);
  ASSERT_TRUE(RunFromStep(6)) << Log();
  EXPECT_EQ(*exitStatus_, 0) << Log();
  const std::string log = Log();
  EXPECT_EQ(log.find("could not start"), std::string::npos) << log;
  EXPECT_FALSE(results.IsSatelliteMatchBusy());
  ExpectObservationsOnTheMover();
}

}  // namespace
