// The Z.A.Z.O. run (run type 22) through the controller: the fixture generator's frames with
// trailed movers are loaded, searched on the run's thread and saved, and the results are shown;
// the tracks against the injected motion, their track file, an abort during linking and a set
// without plate solution.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "support/active_observatory.h"
#include "core/sky_motion.h"
#include "image/wcs_solution.h"
#include "run_fixture.h"
#include "support/tracker_search_set.h"
#include "tracking/fast_track.h"
#include "tracking/track_file.h"

namespace {

using runtest::RunTest;

// An active observatory profile whose camera has a gain, which the photometry of each streak needs.
void UseObservatoryWithGain(CAppCore& core) {
  ASSERT_TRUE(testsupport::StoreActiveObservatoryWithGain());
  core.ReloadObservatory();
}

void ListFastRunSet(CAppCore& core, const testsupport::SearchTestSet& set) {
  std::vector<std::string> paths;
  for (int k = 0; k < set.Options().frames; ++k) paths.push_back(set.FramePath(k).string());
  EnterFiles(*core.GetImageManagerDlg(), paths);
  core.GetSettingsTracker().allowFewImages = 1;
}

// Whether the progress window showed a status line starting with text (a count may follow).
bool ShowedStatus(const runtest::StatusHistoryView& view, const std::string& text) {
  for (const std::string& line : view.history)
    if (line.rfind(text, 0) == 0) return true;
  return false;
}

// Speed (arcsec/min) and position angle of a mover from its positions in the first and last frame,
// through the plate solution of the first image.
void TrueSpeedAndPA(const testsupport::SearchTestSet& set, const WCS_SOLUTION& wcs,
                    const testsupport::MovingSource& m, double* speed, double* pa) {
  const int last = set.Options().frames - 1;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  set.MoverPosition(m, 0, &x0, &y0);
  set.MoverPosition(m, last, &x1, &y1);
  const auto a = WcsPixelToSky(wcs, x0 + 1, y0 + 1);
  const auto b = WcsPixelToSky(wcs, x1 + 1, y1 + 1);
  SpeedAndPA(speed, pa, a[0], a[1], b[0], b[1], set.MidTime(last) - set.MidTime(0));
}

TEST_F(RunTest, FastTrackerRunLinksATrailedMoverIntoTheControllersList) {
  UseObservatoryWithGain(core());

  // 15-pixel trails in 10 s exposures, 90 pixels between frames.
  const testsupport::MovingSource mover{256, 256, 1.2, 0.9, 60000, 1.3, true};
  testsupport::SearchTestSet set(testsupport::FastRunSetOptions({mover}));
  ListFastRunSet(core(), set);

  EXPECT_EQ(core().RunFastTracker(), nullptr);
  platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("show WndFastTrackerResults 1"); }, 60);
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  EXPECT_TRUE(HostLogged("show WndFastTrackerResults 1"));

  int accepted = 0;
  for (const auto& t : core().GetFastTracks()) {
    if (!t->accepted) continue;
    ++accepted;
    EXPECT_GE(t->hitCount, 3);
    for (int k = 0; k < t->hitCount; ++k) {
      double x = 0, y = 0;
      set.MoverPosition(mover, t->hitImage[k], &x, &y);
      EXPECT_LE(std::hypot(t->hitX[k] - x, t->hitY[k] - y), 4.5) << "hit " << k;
    }
  }
  EXPECT_EQ(accepted, 1);
}

TEST_F(RunTest, FastTrackerRunGivesEachMoverItsMotionAndStartAndSavesThemAsATrackFile) {
  UseObservatoryWithGain(core());
  const std::vector<testsupport::MovingSource> movers = testsupport::ThreeStreakingMovers();
  testsupport::SearchTestSet set(testsupport::FastRunSetOptions(movers));
  ListFastRunSet(core(), set);
  EXPECT_EQ(core().RunFastTracker(), nullptr);
  platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("show WndFastTrackerResults 1"); }, 60);
  WaitIdle();
  ASSERT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  EXPECT_TRUE(HostLogged("modal WndConfigTrackerFast")) << "an interactive run asks for the settings";
  EXPECT_TRUE(ShowedStatus(view_, "Scoring tracks..."));
  EXPECT_TRUE(view_.Saw("Waiting on completion message..."));

  const FastTrackList& tracks = core().GetFastTracks();
  ASSERT_LE(tracks.size(), 200u);
  for (size_t i = 1; i < tracks.size(); ++i) EXPECT_GE(tracks[i - 1]->score, tracks[i]->score) << "sorted by score";
  const WCS_SOLUTION& wcs = *core().GetImage(0)->GetWCS();
  for (size_t j = 0; j < movers.size(); ++j) {
    SCOPED_TRACE("mover " + std::to_string(j));
    double x0 = 0, y0 = 0;
    set.MoverPosition(movers[j], 0, &x0, &y0);
    int found = 0;
    for (const auto& t : tracks) {
      if (!t->accepted || std::hypot(t->startX - x0, t->startY - y0) > 10) continue;
      ++found;
      double speed = 0, pa = 0;
      TrueSpeedAndPA(set, wcs, movers[j], &speed, &pa);
      EXPECT_NEAR(t->speed, speed, 0.03 * speed);
      EXPECT_LE(std::fabs(std::remainder(t->pa - pa, 360.0)), 1.5) << t->pa << " against " << pa;
      EXPECT_LE(std::fabs(t->startX - x0), 2.0) << t->startX << " against " << x0;
      EXPECT_LE(std::fabs(t->startY - y0), 2.0) << t->startY << " against " << y0;
      EXPECT_TRUE(std::isfinite(t->trailLength));
    }
    EXPECT_EQ(found, 1);
  }

  // The list saved as a track file (version 7015) reads back record for record.
  const std::string path = (dir_ / "fast.trk").string();
  std::string error;
  ASSERT_TRUE(core().SaveFastTrackFiles(path, "", "", -1, &error)) << error;
  TrackFile loaded;
  ASSERT_TRUE(loaded.Load(path, error, -1)) << error;
  EXPECT_EQ(loaded.GetVersion(), 7015u);
  EXPECT_EQ(loaded.GetNumImages(), 6u);
  ASSERT_EQ(loaded.GetFastTracks().size(), tracks.size());
  for (size_t i = 0; i < tracks.size(); ++i) {
    const FAST_TRACK a = FastTrackWithoutReferences(*tracks[i]);
    const FAST_TRACK b = FastTrackWithoutReferences(*loaded.GetFastTracks()[i]);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "track " << i;
  }
}

TEST_F(RunTest, FastTrackerRunAbortedDuringLinkingStillCompletes) {
  UseObservatoryWithGain(core());
  testsupport::SearchTestSet set(testsupport::FastRunSetOptions({testsupport::ThreeStreakingMovers().front()}));
  ListFastRunSet(core(), set);
  view_.onStatusLine = [&](const std::string& text) {
    if (text.rfind("Creating tracks...", 0) == 0) core().RequestAbort();
  };
  EXPECT_EQ(core().RunFastTracker(), nullptr);
  platform::DefaultPlainLoop().RunUntil([&] { return view_.Saw("Waiting on completion message..."); }, 60);
  WaitIdle();
  EXPECT_TRUE(ShowedStatus(view_, "Creating tracks..."));
  EXPECT_TRUE(ShowedStatus(view_, "Computing initial position...")) << "the later steps run on what was made";
  EXPECT_TRUE(view_.Saw("Waiting on completion message..."));
  EXPECT_FALSE(core().IsProcessingImages());
}

TEST_F(RunTest, FastTrackerRunIsRefusedWithoutAPlateSolution) {
  // Frames without any plate solution: no sky positions, so no speeds to report.
  AddFrames({1000, 1010, 1020, 1030});
  core().GetSettingsTracker().allowFewImages = 1;
  EXPECT_EQ(core().RunFastTracker(), nullptr);
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kFailed);
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts().front().request.text.rfind("First image lacks world coordinate system (WCS) information", 0),
            0u);
  EXPECT_FALSE(HostLogged("modal WndConfigTrackerFast"));
  EXPECT_TRUE(core().GetFastTracks().empty());
}

}  // namespace
