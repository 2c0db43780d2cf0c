// The Z.A.Z.O. track positions logic: one row per hit of the results' selected track with its
// image's MPC date, a refresh without a selection, and the hits of selected rows shown.
#include "review/fast_track_pos_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fast_tracker_results_test_host.h"
#include "platform/main_thread.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

class PosTestHost : public FastTrackPosHost {
 public:
  explicit PosTestHost(testsupport::FastResultsTestHost& results) : results_(results) {}
  CFastTrackerResultsDlg* GetResults() override { return dlg; }
  std::vector<CImgData*> GetImages() override { return results_.GetImages(); }
  MID_EXPOSURE_RULE GetMidExposureRule() override { return rule; }
  void AddImageToSelection(int index) override { added.push_back(index); }

  CFastTrackerResultsDlg* dlg = nullptr;
  MID_EXPOSURE_RULE rule;
  std::vector<int> added;

 private:
  testsupport::FastResultsTestHost& results_;
};

TEST(FastTrackPos, RowsPerHitWithDatesAndTheSelectedHitsShown) {
  platform::MarkMainThread();
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  testsupport::FastResultsTestHost results;
  // 2024-01-01 00:00:00 UTC, then 120 s later; 30 s exposures, time stamps at the start.
  results.AddImage(1704067200, 30);
  results.AddImage(1704067320, 30);
  results.AddImage(1704067440, 30);
  results.viewerOpen = true;
  results.AddTrack({{0, 10.4, 20.6}, {2, 30, 40}});
  CFastTrackerResultsDlg dlg(&results);
  dlg.OnLoad();
  PosTestHost host(results);
  host.dlg = &dlg;
  CFastTrackPosDlg positions(&host);

  positions.Refresh();
  EXPECT_TRUE(positions.GetRows().empty()) << "no results row is selected";

  dlg.OnSelectionChanged({0});
  positions.Refresh();
  ASSERT_EQ(positions.GetRows().size(), 2u);
  EXPECT_EQ(positions.GetRows()[0].img, 1);
  EXPECT_FLOAT_EQ(positions.GetRows()[0].x, 10.4f);
  // Mid-exposures 00:00:15 and 00:04:15: 15 / 86400 and 255 / 86400 of the day.
  EXPECT_EQ(positions.GetRows()[0].dateObs, "2024 01 01.00017 ");
  EXPECT_EQ(positions.GetRows()[1].img, 3);
  EXPECT_EQ(positions.GetRows()[1].dateObs, "2024 01 01.00295 ");

  // Both rows selected: the first hit is shown (its image alone), the second's image added.
  results.shownImages.clear();
  positions.OnSelectionChanged({0, 1});
  EXPECT_EQ(results.shownImages, std::vector<int>({0}));
  EXPECT_EQ(host.added, std::vector<int>({2}));

  // The results closed: nothing changes.
  host.dlg = nullptr;
  positions.Refresh();
  EXPECT_EQ(positions.GetRows().size(), 2u);
}

}  // namespace
