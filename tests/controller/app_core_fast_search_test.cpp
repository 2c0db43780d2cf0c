// The Z.A.Z.O. run (run type 22) through the controller: the fixture generator's frames with one
// trailed mover are loaded, searched on the run's thread and saved, and the results are shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/observatory_list.h"
#include "run_fixture.h"
#include "support/tracker_search_set.h"
#include "tracking/fast_track.h"

namespace {

using runtest::RunTest;

TEST_F(RunTest, FastTrackerRunLinksATrailedMoverIntoTheControllersList) {
  // The photometry that weighs each streak needs the camera gain of an active profile.
  OBSERVATORY_INFO info;
  InitObservatoryInfo(info);
  info.camera_gain = 1.0;
  SETTINGS_OBSERVATORY list;
  list.active_observatory = AddObservatoryToList(list, info)->unique_id;
  ASSERT_TRUE(SaveObservatoryList(list));
  core().ReloadObservatory();

  // 15-pixel trails in 10 s exposures, 90 pixels between frames.
  testsupport::SearchSetOptions o;
  o.width = o.height = 512;
  o.frames = 6;
  o.spacing = 60;
  o.exposure = 10;
  o.stars = 20;
  o.startTime = 1.7e9;
  o.loadFrames = true;
  const testsupport::MovingSource mover{256, 256, 1.2, 0.9, 60000, 1.3, true};
  o.movers.push_back(mover);
  testsupport::SearchTestSet set(o);
  std::vector<std::string> paths;
  for (int k = 0; k < o.frames; ++k) paths.push_back(set.FramePath(k).string());
  EnterFiles(*core().GetImageManagerDlg(), paths);
  core().GetSettingsTracker().allowFewImages = 1;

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

}  // namespace
