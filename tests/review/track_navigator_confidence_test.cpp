// The navigator's own confidence run on the synthetic image set: the post-run chain grades every
// track and goes on to the known-objects step once, the menu action grades and refreshes the
// table, and closing the navigator mid-run cancels the run and closes its progress window.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/message_codes.h"
#include "platform/main_thread.h"
#include "review/track_navigator_dlg.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/tracker_search_set.h"
#include "track_navigator_test_host.h"
#include "tracking/track_verify_result.h"

namespace {

using testsupport::MoverSetOptions;
using testsupport::MovingSource;
using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;
using testsupport::kMoverVx;
using testsupport::kMoverVy;

IMG_TRACK TrackAt(double x, double y, double peak) {
  IMG_TRACK t = testsupport::TrackOfMotion(x, y, kMoverVx, kMoverVy, peak);
  t.knownDistance = 1e9;
  t.trackNumber = -1;
  return t;
}

// The recording host over the synthetic set, with a confidence progress window.
class ConfidenceNavHost : public testsupport::NavigatorTestHost {
 public:
  explicit ConfidenceNavHost(CImgData* reference) : reference_(reference) {}
  CImgData* GetReferenceImage() override { return reference_; }
  bool HasConfidenceProgress() override { return true; }
  void ShowConfidenceProgress(bool show, const std::shared_ptr<std::atomic<bool>>& cancel) override {
    log.push_back(show ? "progress open" : "progress close");
    if (show) cancelFlag = cancel;
  }
  void UpdateConfidenceProgress(int started, int total) override {
    EXPECT_TRUE(platform::IsMainThread());
    lastProgress = {started, total};
  }
  std::weak_ptr<std::atomic<bool>> cancelFlag;
  std::pair<int, int> lastProgress{0, 0};

 private:
  CImgData* reference_;
};

// Records the chain steps it receives.
class StepRecordingNavigator : public CTrackNavigatorDlg {
 public:
  using CTrackNavigatorDlg::CTrackNavigatorDlg;
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override {
    if (code == MSG_TRACK_NAV_STEP) steps.push_back(static_cast<int>(wParam));
    CTrackNavigatorDlg::HandleMessage(code, wParam, lParam);
  }
  std::vector<int> steps;
};

class NavigatorConfidence : public ::testing::Test {
 protected:
  NavigatorConfidence() : set_(MoverSetOptions()), host_(&set_.Reference()) {
    platform::MarkMainThread();
    double mx = 0, my = 0;
    set_.MoverPosition(*MoverSetOptions().mover, 0, &mx, &my);
    TrackList& tracks = host_.result.tracks;
    tracks.clear();
    tracks.push_back(std::make_unique<IMG_TRACK>(TrackAt(mx, my, 3000 / (2 * M_PI * 1.44))));
    const double spots[][2] = {{40, 40}, {200, 50}, {60, 200}, {210, 210}};
    for (const auto& s : spots) tracks.push_back(std::make_unique<IMG_TRACK>(TrackAt(s[0], s[1], 40)));
    host_.tracker.gradingThreads = 2;
  }

  std::vector<int32_t> Confidences() {
    std::vector<int32_t> out;
    for (const auto& t : host_.result.tracks) out.push_back(t->confidence);
    return out;
  }

  void ExpectAllGraded() {
    const std::vector<int32_t> grades = Confidences();
    ASSERT_EQ(grades.size(), 5u);
    EXPECT_GE(grades[0], kConfidenceMed);  // the injected mover
    for (size_t i = 1; i < grades.size(); ++i) {
      EXPECT_GE(grades[i], kConfidenceNone) << i;  // graded: never left at 0
      EXPECT_LE(grades[i], kConfidenceLow) << i;   // empty sky
    }
  }

  testsupport::ScopedAppData appData_;
  SearchTestSet set_;
  ConfidenceNavHost host_;
};

TEST_F(NavigatorConfidence, ChainGradesEveryTrackThenGoesOnOnce) {
  host_.tracker.autoComputeConfidence = 1;
  host_.tracker.autoKnownObjects = 0;
  host_.tracker.autoSave = 0;
  StepRecordingNavigator nav(&host_);
  nav.RefreshTrackTable();
  nav.StartPostRunSteps();
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !nav.IsChainRunning(); }, 120));
  EXPECT_FALSE(nav.IsConfidenceRunning());
  EXPECT_FALSE(nav.IsBusy());
  ExpectAllGraded();
  // Grading, then the known-objects step exactly once, then the rest of the chain.
  EXPECT_EQ(nav.steps, (std::vector<int>{kNavStepConfidence, kNavStepKnownObjects, kNavStepAutoSave, kNavStepEnd}));
  EXPECT_EQ(host_.lastProgress, std::make_pair(5, 5));
  EXPECT_EQ(host_.log, (std::vector<std::string>{"hide verify", "progress open", "progress close", "hide verify"}));
}

TEST_F(NavigatorConfidence, MenuActionGradesAndRefreshesTheTable) {
  StepRecordingNavigator nav(&host_);
  nav.RefreshTrackTable();
  for (const TRACK_NAV_ROW& row : nav.GetRows()) EXPECT_EQ(row.confidence, 0);
  ASSERT_TRUE(nav.ComputeConfidence());
  EXPECT_TRUE(nav.IsBusy());
  testsupport::RecordingMessageBox alerts;
  EXPECT_FALSE(nav.ComputeConfidence());  // a second start while running is refused
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, kNavBusyText);
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !nav.IsConfidenceRunning(); }, 120));
  ExpectAllGraded();
  ASSERT_EQ(nav.GetRows().size(), 5u);
  for (const TRACK_NAV_ROW& row : nav.GetRows()) EXPECT_EQ(row.confidence, row.track->confidence);
  // The step posted at the end is ignored outside the chain.
  platform::DefaultPlainLoop().RunUntil([&] { return !nav.steps.empty(); }, 5);
  EXPECT_EQ(nav.steps, (std::vector<int>{kNavStepKnownObjects}));
  EXPECT_FALSE(nav.IsChainRunning());
}

TEST_F(NavigatorConfidence, ClosingMidRunCancelsAndClosesTheProgressWindow) {
  auto nav = std::make_unique<CTrackNavigatorDlg>(&host_);
  nav->RefreshTrackTable();
  ASSERT_TRUE(nav->ComputeConfidence());
  std::weak_ptr<std::atomic<bool>> cancel = host_.cancelFlag;
  ASSERT_FALSE(cancel.expired());
  nav.reset();
  if (auto flag = cancel.lock()) {
    EXPECT_TRUE(flag->load());
  }
  EXPECT_EQ(host_.log.back(), "progress close");
  // The workers finish on their own shared state and release it; their messages find no navigator.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return cancel.expired(); }, 120));
}

}  // namespace
