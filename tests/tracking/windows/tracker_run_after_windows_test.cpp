// What the tracker's windows set reaches the next synthetic search, through the main object
// offscreen over copies of the first six sample frames: the minimum movement of Settings > Tracker
// bounds the trial motions the run stacks, and targets injected with Action > Inject Test Targets
// are found by the run at their injected positions and motions.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "image/fits_file_info.h"
#include "processing/windows/demofield_frames_test.h"
#include "support/sanitized_build.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/windows/wnd_config_tracker_adaptive.h"
#include "tracking/windows/wnd_min_threshold.h"
#include "tracking/windows/wnd_settings_tracker.h"
#include "tracking/windows/wnd_test_target.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 6;

class TrackerRunAfterWindowsTest : public DemofieldFramesTest {
 protected:
  // Settings > Tracker: fewer than eleven frames allowed, the given minimum movement, OK.
  void SetMinMovement(const char* pixels) {
    Choose("Settings", "Tracker");
    auto* wnd = dynamic_cast<WndSettingsTracker*>(norvex().getWindow("WndSettingsTracker"));
    ASSERT_NE(wnd, nullptr);
    if (wnd->chkRequire11Images()->isChecked()) wnd->chkRequire11Images()->click();
    wnd->txtMinMovement()->setText(pixels);
    wnd->btnOK()->click();
    Flush();
    ASSERT_EQ(norvex().getWindow("WndSettingsTracker"), nullptr) << "OK closes the window";
  }
  // Action > Synthetic Tracker with the threshold and the proposed motion grid confirmed; true once
  // the run has ended.
  bool RunTracker() {
    int configurations = 0;
    auto* poll = new QTimer(menuBar_.get());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &configurations] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* w = dynamic_cast<MyWindow*>(top);
        auto* threshold = w ? dynamic_cast<WndMinThreshold*>(w->controller()) : nullptr;
        if (threshold && threshold->isModal() && threshold->getReturnCode() == 0 && w->isVisible()) {
          threshold->btnOK()->click();
          return;
        }
        auto* config = w ? dynamic_cast<WndConfigTrackerAdaptive*>(w->controller()) : nullptr;
        if (!config || !config->isModal()) continue;
        if (config->IsRefreshRunning() || !config->txtNumVectors()->text().startsWith("Total")) continue;
        ++configurations;
        poll->stop();
        config->btnOK()->click();
        return;
      }
    });
    poll->start(20);
    // A run that would drop the unsaved tracks of the one before asks first: continue.
    alerts_.QueueAnswers({0});
    // The run's last step records its metadata; the stages before it leave the controller idle
    // for a moment.
    core().SetTrackerMetadata(nullptr);
    Choose("Action", "Synthetic Tracker");
    const bool ended = PumpUntil(
        [&] { return configurations == 1 && core().GetTrackerMetadata() != nullptr && !core().IsProcessingImages(); },
        300);
    poll->stop();
    delete poll;
    WaitIdle();
    return ended;
  }
};

TEST_F(TrackerRunAfterWindowsTest, MinimumMovementFromTheSettingsWindowBoundsTheNextRunsMotions) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("two whole interactive searches; the logic tests check the grid there");
  ListFrames(kFrames);
  SetMinMovement("2.0");
  EXPECT_DOUBLE_EQ(core().GetSettingsTracker().minMovement, 2.0);
  ASSERT_TRUE(RunTracker());
  const int slow = core().GetTrackerResult().searchedMotions;

  // Motions that cover fewer than 40 pixels over the set are no longer stacked.
  SetMinMovement("40.0");
  EXPECT_DOUBLE_EQ(core().GetSettingsTracker().minMovement, 40.0);
  ASSERT_TRUE(RunTracker());
  const int fast = core().GetTrackerResult().searchedMotions;
  std::printf("trial motions stacked: %d at 2 pixels, %d at 40 pixels\n", slow, fast);
  EXPECT_GT(fast, 0);
  EXPECT_LT(fast, slow) << "the larger minimum movement leaves the slow motions out";
}

TEST_F(TrackerRunAfterWindowsTest, TargetsInjectedFromTheWindowAreFoundAtTheirMotions) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("a whole interactive search; the logic tests check the injection there");
  ListFrames(kFrames);
  // Two bright targets at (156, 256) and (356, 256) at mid-series, moving 30 and -15 pixels over it.
  constexpr double kPixelsX = 30, kPixelsY = -15;
  Choose("Action", "Inject Test Targets");
  auto* wnd = dynamic_cast<WndTestTarget*>(norvex().getWindow("WndTestTarget"));
  ASSERT_NE(wnd, nullptr);
  wnd->chkPixel()->click();
  wnd->txt(TestTargetField::kPixelsX)->setText("30");
  wnd->txt(TestTargetField::kPixelsY)->setText("-15");
  wnd->txt(TestTargetField::kSNR)->setText("20");
  wnd->txt(TestTargetField::kFWHM)->setText("3");
  wnd->chkFWHM_Pixels()->click();
  wnd->txt(TestTargetField::kNumX)->setText("2");
  wnd->txt(TestTargetField::kNumY)->setText("1");
  wnd->txt(TestTargetField::kSpacingX)->setText("200");
  wnd->btnOK()->click();
  Flush();
  WaitIdle();
  ASSERT_EQ(alerts_.Count(), 0u);

  // The injected frames replace the listed ones.
  std::vector<std::string> injected;
  for (const std::string& name : FitsFilesIn(dir_ / "night_t")) injected.push_back((dir_ / "night_t" / name).string());
  ASSERT_EQ(injected.size(), static_cast<size_t>(kFrames));
  core().GetImageManagerDlg()->ClearList();
  EnterFiles(*core().GetImageManagerDlg(), injected);
  core().GetSettingsTracker().allowFewImages = 1;
  ASSERT_TRUE(RunTracker());

  double first = 0, last = 0;
  ASSERT_TRUE(ReadFITSObsTime(frames_.front(), &first));
  ASSERT_TRUE(ReadFITSObsTime(frames_.back(), &last));
  const double span = last - first;
  ASSERT_GT(span, 0);
  const TrackList& tracks = core().GetTrackerResult().tracks;
  ASSERT_FALSE(tracks.empty());
  for (const double gx : {156.0, 356.0}) {
    SCOPED_TRACE(gx);
    // Track positions are at the first frame's time, half the series before the grid point.
    const double x0 = gx - kPixelsX / 2, y0 = 256 - kPixelsY / 2;
    const IMG_TRACK* nearest = nullptr;
    double distance = 1e9;
    for (const auto& track : tracks) {
      const double d = std::hypot(track->x - x0, track->y - y0);
      if (d < distance) distance = d, nearest = track.get();
    }
    ASSERT_NE(nearest, nullptr);
    // Motion over the series in pixels from the track's rates (seconds per pixel).
    const double mx = HasMotion(nearest->xRateStart) ? span / nearest->xRateStart : 0;
    const double my = HasMotion(nearest->yRateStart) ? span / nearest->yRateStart : 0;
    std::printf("target at (%.1f, %.1f) moving (%.0f, %.0f): track at (%d, %d) moving (%.2f, %.2f)\n", x0, y0,
                kPixelsX, kPixelsY, nearest->x, nearest->y, mx, my);
    // The run reports the grid motion whose stack holds the target best. Over six frames the
    // proposed grid steps by a few pixels of total shift at these speeds, which leaves the
    // reported motion up to about 3 pixels off over the series and the position up to 3 off.
    EXPECT_LE(distance, 3.0);
    EXPECT_NEAR(mx, kPixelsX, 4.0);
    EXPECT_NEAR(my, kPixelsY, 4.0);
  }
}

}  // namespace
}  // namespace windowtest
