// The observation list's table actions: marks from the selected rows, Delete, Perform Link, Edit
// Designation through the label dialog (Cancel changes nothing), the windows the other actions
// open, and the table told of every change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "report_fixtures.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_list_host.h"
#include "reports/obs_list_view.h"
#include "support/recording_message_box.h"

namespace {

using reporttest::Entry;
using reporttest::March5;

class ScriptedListHost : public ObsListHost {
 public:
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disable) override {
    asked.push_back(std::string(permID) + "/" + provID + "/" + trkSub + (disable ? "/off" : ""));
    if (!confirm) return false;
    std::strcpy(permID, "433");
    std::strcpy(provID, "");
    std::strcpy(trkSub, "NEW0001");
    return true;
  }
  void ShowWindowByName(const char* name) override { shown.emplace_back(name); }
  bool IsWindowOpen(const char* name) override { return open == name; }
  void ShowEntryInViewer(const OBSERVATION_ENTRY& entry) override { viewed.emplace_back(entry.trkSub); }

  bool confirm = false;
  std::string open;
  std::vector<std::string> asked, shown, viewed;
};

class CountingView : public ObsListView {
 public:
  void ReloadObsTable() override { ++reloads; }
  int reloads = 0;
};

class ObsListActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_.SetReportHost(env_.reportHost());
    list_.SetListHost(&host_);
    list_.SetView(&view_);
    list_.AddEntry(Entry("TA", March5(1, 0, 0), 18), false);
    list_.AddEntry(Entry("TA", March5(1, 10, 0), 18), false);
    list_.AddEntry(Entry("TB", March5(2, 0, 0), 18), false);
    list_.AddEntry(Entry("TC", March5(3, 0, 0), 18), false);
    list_.RefreshTable();
  }
  std::vector<std::string> TrkSubs() const {
    std::vector<std::string> out;
    for (const auto& row : list_.GetRows()) out.emplace_back(row.entry->trkSub);
    return out;
  }

  reporttest::ControllerEnvironment env_;
  testsupport::RecordingMessageBox boxes_;
  ScriptedListHost host_;
  CountingView view_;
  CObsListADESDlg list_;
};

TEST_F(ObsListActionsTest, MarksFollowTheSelectedRows) {
  EXPECT_FALSE(list_.MarkSelectedRows());
  EXPECT_EQ(list_.GetFirstSelectedEntry(), nullptr);
  list_.SetSelectedRows({2, 3, 99});
  ASSERT_TRUE(list_.MarkSelectedRows());
  std::vector<int> marks;
  for (const auto& row : list_.GetRows()) marks.push_back(row.entry->selected);
  EXPECT_EQ(marks, (std::vector<int>{0, 0, 1, 1}));
  EXPECT_STREQ(list_.GetFirstSelectedEntry()->trkSub, "TB");
  list_.OnSelectionChanged();
  EXPECT_EQ(host_.viewed, (std::vector<std::string>{"TB"}));
}

TEST_F(ObsListActionsTest, DeleteRemovesTheSelectedRowsAndRefreshes) {
  const int before = view_.reloads;
  list_.SetSelectedRows({0, 2});
  list_.PerformAction(kObsActionDelete);
  EXPECT_EQ(TrkSubs(), (std::vector<std::string>{"TA", "TC"}));
  EXPECT_GT(view_.reloads, before);
  EXPECT_EQ(list_.GetFocusRow(), 1) << "the table scrolls to its end";
  list_.PerformAction(kObsActionDelete);  // nothing selected any more: nothing happens
  EXPECT_EQ(list_.GetEntries().size(), 2u);
}

TEST_F(ObsListActionsTest, PerformLinkCopiesTheFirstDesignations) {
  std::strcpy(list_.GetRows()[2].entry->permID, "1036");
  list_.SetSelectedRows({2, 3});
  list_.PerformAction(kObsActionPerformLink);
  EXPECT_EQ(TrkSubs(), (std::vector<std::string>{"TA", "TA", "TB", "TB"}));
  EXPECT_STREQ(list_.GetRows()[3].entry->permID, "1036");
  EXPECT_EQ(list_.GetRows()[3].target, 2) << "one target now";
}

TEST_F(ObsListActionsTest, EditDesignationAppliesOnlyWhenConfirmed) {
  list_.SetSelectedRows({0, 1});
  list_.PerformAction(kObsActionEditDesignation);
  EXPECT_EQ(host_.asked, (std::vector<std::string>{"//TA"}));
  EXPECT_EQ(TrkSubs(), (std::vector<std::string>{"TA", "TA", "TB", "TC"})) << "Cancel changes nothing";

  host_.confirm = true;
  list_.SetSelectedRows({0, 1});
  list_.PerformAction(kObsActionEditDesignation);
  ASSERT_EQ(list_.GetEntries().size(), 4u);
  int renamed = 0;
  for (const auto& e : list_.GetEntries()) {
    if (std::string(e->trkSub) == "NEW0001") {
      EXPECT_STREQ(e->permID, "433");
      ++renamed;
    }
  }
  EXPECT_EQ(renamed, 2);
}

TEST_F(ObsListActionsTest, OtherActionsOpenTheirWindowsOrSayWhatIsMissing) {
  list_.SetSelectedRows({0});
  for (int kind : {kObsActionCheckResiduals, kObsActionView, kObsActionCheckLink, kObsActionViewPublishedNEOCP}) {
    list_.PerformAction(kind);
  }
  list_.PerformAction(kObsActionPhotometryNewSet);
  EXPECT_EQ(host_.shown, (std::vector<std::string>{"WndExistingObservations", "WndExistingObservations",
                                                   "WndExistingObservations", "WndExistingObservations",
                                                   "WndPhotometry"}));
  list_.PerformAction(kObsActionFindInNavigator);
  list_.PerformAction(kObsActionModify);
  ASSERT_EQ(boxes_.Count(), 2u);
  EXPECT_EQ(boxes_.Alerts()[0].request.text, "Track Navigator not loaded.");
  EXPECT_EQ(boxes_.Alerts()[1].request.text, "Image viewer not available; cannot proceed");
  host_.open = "WndTrackNavigator";
  list_.PerformAction(kObsActionFindInNavigator);
  EXPECT_EQ(boxes_.Count(), 2u);
}

}  // namespace
