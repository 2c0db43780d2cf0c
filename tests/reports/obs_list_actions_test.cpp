// The observation list's table actions: marks from the selected rows, Delete, Perform Link, Edit
// Designation through the label dialog (Cancel changes nothing), the downloads of published
// observations, the windows the other actions open, and the table told of every change.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "image/img_data.h"
#include "report_fixtures.h"
#include "core/message_codes.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_list_host.h"
#include "list_host_without_partners.h"
#include "reports/obs_list_view.h"
#include "support/recording_message_box.h"

namespace {

using reporttest::Entry;
using reporttest::March5;

// Stands in for the host the list calls. Calls are kept in public vectors, while the answers come
// from fields a test sets beforehand: confirm for the label dialog, open for the one window that
// counts as open, existing for the published observations, and images for what is loaded.
class ScriptedListHost : public ListHostWithoutPartners {
 public:
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disable) override {
    // The three names are joined by slashes, with "/off" added when disable is set. An entry with
    // just the trkSub "TA" therefore gives "//TA".
    asked.push_back(std::string(permID) + "/" + provID + "/" + trkSub + (disable ? "/off" : ""));
    // Leaving before the copies below keeps the caller's buffers as they were, which is how Cancel
    // looks to the list.
    if (!confirm) return false;
    std::strcpy(permID, "433");
    std::strcpy(provID, "");
    std::strcpy(trkSub, "NEW0001");
    return true;
  }
  void ShowWindowByName(const char* name) override { shown.emplace_back(name); }
  void CopyToPhotometry(const std::vector<const OBSERVATION_ENTRY*>& marked, bool newSet) override {
    // Both prefixes have four characters and each name adds a leading space, so a test can split
    // the text after five characters, as "new: " and the names.
    std::string text = newSet ? "new:" : "add:";
    for (const OBSERVATION_ENTRY* entry : marked) text += std::string(" ") + entry->trkSub;
    copies.push_back(text);
  }
  bool IsWindowOpen(const char* name) override { return open == name; }
  void ShowEntryInViewer(const OBSERVATION_ENTRY& entry, const OBSERVATION_ENTRY* reference) override {
    viewed.emplace_back(entry.trkSub);
    // The pointer is stored without a copy, so compare it while the list still holds that entry;
    // after a delete or reset it may dangle.
    references.push_back(reference);
  }
  CImgData* GetImage(int index) override {
    // An index outside the loaded images gives null, so a host on which LoadImages was not called
    // looks like a program without images.
    return index >= 0 && index < static_cast<int>(images.size()) ? images[index].get() : nullptr;
  }
  bool SelectNearestNavigatorTrack(double x, double y) override {
    // A closed navigator records nothing, so a test can tell a refused request from one that
    // arrived by looking at asks.
    if (open != "WndTrackNavigator") return false;
    asks.push_back({x, y});
    return true;
  }
  void StartModifyObservation(double x, double y) override { edits.push_back({x, y}); }
  // Loaded images a minute apart from t0 on.
  void LoadImages(int count, double t0) {
    // Clearing first makes a second call replace the earlier set; pointers handed out by GetImage
    // before that are then dangling.
    images.clear();
    for (int i = 0; i < count; ++i) {
      images.push_back(std::make_unique<CImgData>());
      images.back()->SetObsTime(t0 + 60.0 * i);
    }
  }

  bool HasExistingObservations() override { return existing; }
  bool BeginObservationDownload(const std::string& designation, int tag, bool neocp, bool followChanges,
                                CWnd* receiver) override {
    // The request is accepted but nothing is fetched or sent back. A test has to send
    // MSG_OBS_DOWNLOADED itself to play the end of the download.
    downloads.push_back({designation, tag, neocp, followChanges, receiver});
    return true;
  }
  CExistingObservationsDlg* ShowExistingObservations(bool show) override {
    existingShown.push_back(show);
    return nullptr;
  }

  struct Download {
    std::string designation;
    int tag;
    bool neocp, followChanges;
    CWnd* receiver;
  };
  bool existing = false;
  std::vector<Download> downloads;
  std::vector<bool> existingShown;
  bool confirm = false;
  std::string open;
  std::vector<std::string> asked, shown, viewed, copies;
  std::vector<const OBSERVATION_ENTRY*> references;
  std::vector<std::unique_ptr<CImgData>> images;
  std::vector<std::pair<double, double>> asks;
  std::vector<std::pair<double, double>> edits;
};

// Counts the reloads the list asks of its view, so a test can see that the table was told of a
// change without having a real table.
class CountingView : public ObsListView {
 public:
  void ReloadObsTable() override { ++reloads; }
  int reloads = 0;
};

class ObsListActionsTest : public ::testing::Test {
 protected:
  // Host and view are connected before the entries go in. The times ascend, so after the refresh
  // rows 0 and 1 are the two TA entries, row 2 is TB and row 3 is TC; the tests below address rows
  // by these numbers.
  void SetUp() override {
    list_.SetReportHost(env_.reportHost());
    list_.SetListHost(&host_);
    list_.SetView(&view_);
    list_.AddEntry(Entry("TA", March5(1, 0, 0), 18), false);
    list_.AddEntry(Entry("TA", March5(1, 10, 0), 18), false);
    list_.AddEntry(Entry("TB", March5(2, 0, 0), 18), false);
    list_.AddEntry(Entry("TC", March5(3, 0, 0), 18), false);
    // The rows are built here, not by AddEntry; without this call GetRows would be empty and the
    // row numbers used by the tests would point at nothing.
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
  // Declared last so that it is destroyed first: the list holds pointers to the host and the view
  // above, which must outlive it.
  CObsListADESDlg list_;
};

TEST_F(ObsListActionsTest, MarksFollowTheSelectedRows) {
  EXPECT_FALSE(list_.MarkSelectedRows());
  EXPECT_EQ(list_.GetFirstSelectedEntry(), nullptr);
  // Row 99 does not exist and has to be passed over without harm to the marks of rows 2 and 3.
  list_.SetSelectedRows({2, 3, 99});
  ASSERT_TRUE(list_.MarkSelectedRows());
  std::vector<int> marks;
  for (const auto& row : list_.GetRows()) marks.push_back(row.entry->selected);
  EXPECT_EQ(marks, (std::vector<int>{0, 0, 1, 1}));
  EXPECT_STREQ(list_.GetFirstSelectedEntry()->trkSub, "TB");
  list_.OnSelectionChanged();
  EXPECT_EQ(host_.viewed, (std::vector<std::string>{"TB"}));
  EXPECT_EQ(host_.references.back(), nullptr) << "TB has no other entry";
  // An entry of a track goes to the viewer with its partner in the track as reference.
  list_.SetSelectedRows({1});
  // Row 1 is the second TA entry, so its partner is the first one, in row 0. The reference must be
  // that very entry, not a copy, hence the comparison of pointers below.
  list_.OnSelectionChanged();
  ASSERT_EQ(host_.viewed.size(), 2u);
  ASSERT_NE(host_.references.back(), nullptr);
  EXPECT_EQ(host_.references.back(), list_.GetRows()[0].entry);
}

TEST_F(ObsListActionsTest, DeleteRemovesTheSelectedRowsAndRefreshes) {
  // SetUp has already refreshed the table, so the count is compared with its value here and not
  // with zero.
  const int before = view_.reloads;
  list_.SetSelectedRows({0, 2});
  list_.PerformAction(kObsActionDelete);
  // Row 0 is the first TA and row 2 is TB, so the second TA and TC remain. Had the list removed
  // row 0 and then used the old number 2 on the shortened list, TC would be gone instead of TB.
  EXPECT_EQ(TrkSubs(), (std::vector<std::string>{"TA", "TC"}));
  EXPECT_GT(view_.reloads, before);
  EXPECT_EQ(list_.GetFocusRow(), 1) << "the table scrolls to its end";
  list_.PerformAction(kObsActionDelete);  // nothing selected any more: nothing happens
  EXPECT_EQ(list_.GetEntries().size(), 2u);
}

TEST_F(ObsListActionsTest, PerformLinkCopiesTheFirstDesignations) {
  // Written straight into the entry, so that the link has a permID to carry over as well as the
  // trkSub.
  std::strcpy(list_.GetRows()[2].entry->permID, "1036");
  list_.SetSelectedRows({2, 3});
  list_.PerformAction(kObsActionPerformLink);
  // Row 2 comes first in the selection and gives its names to row 3: TC becomes TB and takes over
  // the permID 1036. As their names now agree, both rows belong to target 2, after the TA track as
  // target 1.
  EXPECT_EQ(TrkSubs(), (std::vector<std::string>{"TA", "TA", "TB", "TB"}));
  EXPECT_STREQ(list_.GetRows()[3].entry->permID, "1036");
  EXPECT_EQ(list_.GetRows()[3].target, 2) << "one target now";
}

TEST_F(ObsListActionsTest, EditDesignationAppliesOnlyWhenConfirmed) {
  list_.SetSelectedRows({0, 1});
  list_.PerformAction(kObsActionEditDesignation);
  // Two rows are selected but the dialog opens once, filled with the names of the first.
  EXPECT_EQ(host_.asked, (std::vector<std::string>{"//TA"}));
  EXPECT_EQ(TrkSubs(), (std::vector<std::string>{"TA", "TA", "TB", "TC"})) << "Cancel changes nothing";

  host_.confirm = true;
  // The selection is set again so that the second round does not depend on what Cancel left
  // selected.
  list_.SetSelectedRows({0, 1});
  list_.PerformAction(kObsActionEditDesignation);
  // Renaming must neither add nor drop entries. The renamed ones are then found by name, so the
  // check does not rest on their order.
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
  list_.PerformAction(kObsActionPhotometryNewSet);
  list_.PerformAction(kObsActionPhotometryAddToSet);
  ASSERT_EQ(host_.copies.size(), 2u);
  EXPECT_EQ(host_.copies[0].substr(0, 5), "new: ");
  EXPECT_EQ(host_.copies[1].substr(0, 5), "add: ");
  // Past the prefix both texts must agree: the two actions hand over the same marked entries and
  // differ just in the newSet flag.
  EXPECT_EQ(host_.copies[0].substr(5), host_.copies[1].substr(5));
  EXPECT_TRUE(host_.shown.empty());
  // Both actions below check for images before they look for their window. With one loaded, the
  // closed window is what stops them.
  host_.LoadImages(1, March5(1, 0, 0));
  list_.PerformAction(kObsActionFindInNavigator);
  list_.PerformAction(kObsActionModify);
  ASSERT_EQ(boxes_.Count(), 2u);
  EXPECT_EQ(boxes_.Alerts()[0].request.text, "Track Navigator not loaded.");
  EXPECT_EQ(boxes_.Alerts()[1].request.text, "Image viewer not available; cannot proceed");
  host_.open = "WndTrackNavigator";
  list_.PerformAction(kObsActionFindInNavigator);
  EXPECT_EQ(boxes_.Count(), 2u);
}

TEST_F(ObsListActionsTest, PublishedObservationsAreFetchedUnderTheFirstSelectedDesignation) {
  // Row 0 (TA) has a provID, row 2 (TB) only a permID and its trkSub.
  std::strcpy(list_.GetRows()[0].entry->provID, "2016 SK99");
  // Row 2 has no provID. A published lookup then uses its permID 433, while a NEOCP lookup passes
  // over that and sends the trkSub TB. Row 0 goes out under its provID in both kinds.
  std::strcpy(list_.GetRows()[2].entry->permID, "433");
  host_.existing = true;
  const struct Case {
    int row;
    int kind;
    const char* designation;  // null: nothing to download, the list goes on at once
    bool neocp;
    bool shown;  // the existing-observations window shown (else hidden) when the list goes on
  } cases[] = {
      {0, kObsActionViewPublished, "2016 SK99", false, true},
      {0, kObsActionCheckResidualsNEOCP, "2016 SK99", true, false},
      {2, kObsActionViewPublished, "433", false, true},
      {2, kObsActionCheckResidualsPublished, "433", false, false},
      {2, kObsActionViewPublishedNEOCP, "TB", true, true},
      {0, kObsActionView, nullptr, false, true},
      {0, kObsActionCheckResiduals, nullptr, false, false},
      {2, kObsActionCheckLink, nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Emptied for each case, so the sizes checked below count the calls of this case alone.
    host_.downloads.clear();
    host_.existingShown.clear();
    list_.SetSelectedRows({c.row});
    list_.PerformAction(c.kind);
    if (c.designation == nullptr) {
      EXPECT_TRUE(host_.downloads.empty());
      EXPECT_EQ(host_.existingShown, std::vector<bool>{c.shown});
      continue;
    }
    ASSERT_EQ(host_.downloads.size(), 1u);
    const ScriptedListHost::Download& d = host_.downloads[0];
    EXPECT_EQ(d.designation, c.designation);
    // The action's own code travels as the tag and returns as the last parameter of
    // MSG_OBS_DOWNLOADED. From it the list knows whether to go on with viewing or with residuals
    // once the data is there.
    EXPECT_EQ(d.tag, c.kind);
    EXPECT_EQ(d.neocp, c.neocp);
    EXPECT_TRUE(d.followChanges);
    EXPECT_EQ(d.receiver, &list_);
    EXPECT_TRUE(host_.existingShown.empty()) << "the window waits for the download";
    list_.SendMessage(MSG_OBS_DOWNLOADED, 1, c.kind);
    EXPECT_EQ(host_.existingShown, std::vector<bool>{c.shown});
  }
  EXPECT_EQ(boxes_.Count(), 0u);

  // Without a selected row the user is told; without the existing-observations object nothing happens.
  host_.downloads.clear();
  list_.SetSelectedRows({});
  list_.PerformAction(kObsActionViewPublished);
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Alerts()[0].request.text, "No items selected");
  // Now a row is selected but the host has no existing observations. Both actions end silently: no
  // download starts and the box from the empty selection stays the only one.
  host_.existing = false;
  list_.SetSelectedRows({0});
  list_.PerformAction(kObsActionViewPublished);
  list_.PerformAction(kObsActionView);
  EXPECT_TRUE(host_.downloads.empty());
  EXPECT_EQ(boxes_.Count(), 1u);
}

TEST_F(ObsListActionsTest, FindInTrackNavigatorRefusesWithoutWhatItNeeds) {
  list_.SetSelectedRows({0});
  // The navigator is open from the start, so the first two refusals can come only from the images;
  // it is closed for the third, when the images are in order.
  host_.open = "WndTrackNavigator";
  list_.PerformAction(kObsActionFindInNavigator);
  host_.LoadImages(3, March5(1, 0, 0));
  host_.images[0]->SetTrackFileOnly(true);
  list_.PerformAction(kObsActionFindInNavigator);
  host_.images[0]->SetTrackFileOnly(false);
  host_.open.clear();
  list_.PerformAction(kObsActionFindInNavigator);
  ASSERT_EQ(boxes_.Count(), 3u);
  EXPECT_EQ(boxes_.Alerts()[0].request.text, "Images must be loaded.");
  EXPECT_EQ(boxes_.Alerts()[1].request.text, "This feature only works when the original FITS images are loaded");
  EXPECT_EQ(boxes_.Alerts()[2].request.text, "Track Navigator not loaded.");
  for (const auto& alert : boxes_.Alerts()) EXPECT_EQ(alert.request.caption, "Error");
  // None of the three refusals may let a request through to the navigator.
  EXPECT_TRUE(host_.asks.empty());
}

TEST_F(ObsListActionsTest, ModifyObservationOpensTheEditorAtTheFirstSelectedEntry) {
  list_.GetRows()[2].entry->x = 123.25;
  list_.GetRows()[2].entry->y = 45.5;
  // Without a selection nothing happens; then each missing need is told.
  list_.PerformAction(kObsActionModify);
  EXPECT_EQ(boxes_.Count(), 0u);
  // Two rows are selected, but the editor opens once, at the position of row 2, the first of them.
  list_.SetSelectedRows({2, 3});
  list_.PerformAction(kObsActionModify);  // no images
  host_.LoadImages(2, March5(1, 0, 0));
  host_.images[0]->SetTrackFileOnly(true);
  list_.PerformAction(kObsActionModify);  // a track file without its images
  host_.images[0]->SetTrackFileOnly(false);
  list_.PerformAction(kObsActionModify);  // no viewer
  ASSERT_EQ(boxes_.Count(), 3u);
  EXPECT_EQ(boxes_.Alerts()[0].request.text, "FITS images must be loaded in order to modify an observation");
  EXPECT_EQ(boxes_.Alerts()[1].request.text, "FITS images must be loaded in order to modify an observation");
  EXPECT_EQ(boxes_.Alerts()[2].request.text, "Image viewer not available; cannot proceed");
  EXPECT_TRUE(host_.edits.empty());
  host_.open = "WndImgViewer";
  list_.PerformAction(kObsActionModify);
  EXPECT_EQ(boxes_.Count(), 3u);
  EXPECT_EQ(host_.edits, (std::vector<std::pair<double, double>>{{123.25, 45.5}}));
}

TEST_F(ObsListActionsTest, FindInTrackNavigatorAsksForThePositionAtImageZero) {
  // Images 60 s apart; the entry spans images 2..4, so its mid time lies 180 s after image 0.
  host_.LoadImages(6, March5(1, 0, 0));
  host_.open = "WndTrackNavigator";
  // The mid time is that of image 3, 180 s after image 0, and the motion values are seconds per
  // pixel. The first case gives x = 100 - 180/30 = 94 and y = 200 - 180/(-60) = 203. A value of 0
  // means no shift and must not be used as a divisor.
  struct Case {
    double motionX0, motionY0;
    double x, y;  // expected
  } cases[] = {
      {30, -60, 100 - 6, 200 + 3},        // 6 px in x and -3 px in y over 180 s
      {0, 90, 100, 200 - 2},               // no motion in x
      {1e9, 1e9, 100 - 180 / 1e9, 200 - 180 / 1e9},  // the no-motion value moves a hair
  };
  for (const Case& c : cases) {
    OBSERVATION_ENTRY& e = *list_.GetRows()[3].entry;
    e.x = 100;
    e.y = 200;
    e.frameFirst = 2;
    e.frameLast = 4;
    e.motionX0 = c.motionX0;
    e.motionY0 = c.motionY0;
    host_.asks.clear();
    list_.SetSelectedRows({3});
    list_.PerformAction(kObsActionFindInNavigator);
    ASSERT_EQ(host_.asks.size(), 1u) << c.motionX0;
    // The tolerance is finer than the smallest shift: with 1e9 the position moves by 1.8e-7
    // pixels, so leaving that shift out would fail here.
    EXPECT_NEAR(host_.asks[0].first, c.x, 1e-9) << c.motionX0;
    EXPECT_NEAR(host_.asks[0].second, c.y, 1e-9) << c.motionX0;
  }
  EXPECT_EQ(boxes_.Count(), 0u);
}

}  // namespace
