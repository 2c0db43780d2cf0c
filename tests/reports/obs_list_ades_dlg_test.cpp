// The observation list driven through its messages and operations: adding, track order and
// target numbers, resets, its ".obs" files, the automatic save, snapshots and its settings.
#include "reports/obs_list_ades_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/user_notices.h"
#include "report_fixtures.h"
#include "reports/obs_list_view.h"
#include "reports/observations_file.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

using testsupport::ReadBytes;

namespace fs = std::filesystem;
using reporttest::Entry;
using reporttest::March5;
using reporttest::Param;

constexpr int kYes = 0;  // button index of "Yes"
// QueueAnswers takes button positions, so a number has a meaning only for its own box: 1 is "No"
// here but "Discard" in the three-button question about unsaved entries.
constexpr int kNo = 1;

// The names come out in list order, so comparing the result also checks the sorting.
std::vector<std::string> TrkSubs(const ObservationList& list) {
  std::vector<std::string> names;
  for (const auto& e : list) names.emplace_back(e->trkSub);
  return names;
}

class ObsListTest : public ::testing::Test {
 protected:
  // Sends the entry as other parts of the program would, by message. SendMessage returns after the
  // handler has run, so a temporary entry is fine as long as the list copies it. With lParam 0
  // nothing goes to the staging list; 1 is enough to stage the entry, and 3 stages it and sets
  // known.
  void Add(CObsListADESDlg& list, const OBSERVATION_ENTRY& e, int64_t lParam = 0) {
    list.SendMessage(MSG_OBS_ADD_ENTRY, Param(e), lParam);
  }
  reporttest::ControllerEnvironment env_;
};

TEST_F(ObsListTest, AddCopiesIntoTheListAndOnRequestIntoTheStagingList) {
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  OBSERVATION_ENTRY sent = Entry("TR0001", March5(1, 0, 0), 18.5);
  CatalogStarList stars(2);
  stars[1].ra = 12.5;
  // The entry merely points at this local vector. Copying the struct alone would leave both lists
  // sharing it, so the stars have to be copied as well.
  sent.refStars = &stars;
  Add(list, sent, 3);
  Add(list, Entry("TR0002", March5(1, 0, 0), 18.5), 0);
  list.SendMessage(MSG_OBS_ADD_ENTRY, 0, 3);            // no entry: nothing happens
  list.SendMessage(MSG_OBS_LIST_REFRESH + 100, 0, 0);   // unknown codes are ignored
  // The sender's data changes after the call. The old name and the right ascension of 12.5 checked
  // below show that the lists kept copies of their own.
  std::strcpy(sent.trkSub, "CHANGED");
  stars[1].ra = 0;

  ASSERT_EQ(list.GetEntries().size(), 2u);
  ASSERT_EQ(list.GetStaging().size(), 1u);
  const OBSERVATION_ENTRY& kept = *list.GetEntries()[0];
  const OBSERVATION_ENTRY& staged = *list.GetStaging()[0];
  EXPECT_EQ(kept.known, 1);
  EXPECT_EQ(staged.known, 1);
  EXPECT_EQ(list.GetEntries()[1]->known, 0);
  EXPECT_STREQ(kept.trkSub, "TR0001");
  ASSERT_NE(kept.refStars, nullptr);
  ASSERT_NE(staged.refStars, nullptr);
  // The kept and the staged entry must not share one star list, or emptying one of the lists could
  // pull the stars away from the other.
  EXPECT_NE(kept.refStars, staged.refStars);
  EXPECT_EQ((*kept.refStars)[1].ra, 12.5);
  EXPECT_EQ((*staged.refStars)[1].ra, 12.5);
  EXPECT_TRUE(list.GetRows().empty()) << "adding does not refresh the table";
}

TEST_F(ObsListTest, AnEntryWithoutAMagnitudeSaysSoInItsRow) {
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  OBSERVATION_ENTRY measured = Entry("TR0001", March5(1, 0, 0), 18.456);
  OBSERVATION_ENTRY none = Entry("TR0001", March5(1, 10, 0), 14.2);  // instrumental only
  // The entry still holds the number 14.2, yet its row must read "none": the flags decide here,
  // not the value. The other entry's 18.456 is shown rounded to two decimals.
  none.flags = OBS_FLAG_MAG_FROM_PHOTOMETRY | OBS_FLAG_NEVER_REPORT_MAG;
  Add(list, measured);
  Add(list, none);
  list.SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);
  ASSERT_EQ(list.GetRows().size(), 2u);
  EXPECT_EQ(list.GetRows()[0].magnitude, "18.46");
  EXPECT_EQ(list.GetRows()[1].magnitude, "none");
}

TEST_F(ObsListTest, OrdersTracksByTheirFirstObservationAndNumbersThem) {
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  // The entries are added out of order on purpose. By their first times the tracks must come out
  // as TR0001 (1:00), TR0002 (2:00) and TR0003 (3:00), each track kept together.
  OBSERVATION_ENTRY late1 = Entry("TR0003", March5(3, 0, 0), 18.0);
  OBSERVATION_ENTRY late2 = Entry("TR0003", March5(3, 0, 0), 19.0);  // same time: stays second
  // Both TR0003 entries have the same time, so this text is what tells them apart. It must turn up
  // in row 4, as equal times keep the order of adding.
  std::strcpy(late2.raText, "11 11 11.11");
  Add(list, late1);
  Add(list, Entry("TR0001", March5(1, 20, 0), 17.0));
  Add(list, late2);
  Add(list, Entry("TR0002", March5(2, 0, 0), 16.0));
  Add(list, Entry("TR0001", March5(1, 0, 0), 18.0));
  list.SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);

  const auto& rows = list.GetRows();
  ASSERT_EQ(rows.size(), 5u);
  // The day fraction has five decimals: 1:20 is 80 of 1440 minutes, which gives .05556. The
  // trailing space belongs to the expected text.
  const struct {
    const char* trkSub;
    int target;
    const char* date;
  } expected[] = {{"TR0001", 1, "2024 03 05.04167 "}, {"TR0001", 1, "2024 03 05.05556 "},
                  {"TR0002", 2, "2024 03 05.08333 "}, {"TR0003", 3, "2024 03 05.12500 "},
                  {"TR0003", 3, "2024 03 05.12500 "}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_STREQ(rows[i].entry->trkSub, expected[i].trkSub) << i;
    EXPECT_EQ(rows[i].target, expected[i].target) << i;
    EXPECT_EQ(rows[i].index, static_cast<int>(i));
    EXPECT_EQ(rows[i].mpcDate, expected[i].date) << i;
  }
  EXPECT_STREQ(rows[4].entry->raText, "11 11 11.11");
  EXPECT_EQ(list.GetFocusRow(), 4);
  // Two magnitudes: the median is their mean.
  EXPECT_NEAR(rows[0].entry->magDeviation, 0.5, 1e-12);
  // TR0003 has 18.0 and 19.0, so its median is 18.5 and each entry is 0.5 away from it. TR0002 has
  // a single entry, which is its own median and deviates by exactly zero.
  EXPECT_NEAR(rows[3].entry->magDeviation, 0.5, 1e-12);
  EXPECT_EQ(rows[2].entry->magDeviation, 0.0);

  // The restore row serves one refresh. The next one puts the focus back on the last row, 4.
  list.SetRestoreRow(2);
  list.RefreshTable();
  EXPECT_EQ(list.GetFocusRow(), 2);
  list.RefreshTable();
  EXPECT_EQ(list.GetFocusRow(), 4);
}

TEST_F(ObsListTest, AFourObservationTrackTakesItsThirdSmallestMagnitude) {
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  // Sorted these are 18.0, 18.2, 18.4 and 18.9. The reference is 18.4, the upper of the middle
  // two, and not their mean of 18.3 as the rule for two entries might suggest. The deviations are
  // thus 0, 0.4, 0.5 and 0.2.
  const double mags[] = {18.4, 18.0, 18.9, 18.2};
  for (int i = 0; i < 4; ++i) Add(list, Entry("TR0001", March5(1, i, 0), mags[i]));
  list.RefreshTable();
  for (const auto& e : list.GetEntries()) EXPECT_NEAR(e->magDeviation, std::fabs(18.4 - e->mag), 1e-12);
}

TEST_F(ObsListTest, TracksDifferByAnyOfTheirThreeNames) {
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  OBSERVATION_ENTRY named = Entry("TR0001", March5(1, 10, 0), 18);
  // The trkSub is the same as in the other entry, so the provID alone must split them into two
  // targets.
  std::strcpy(named.provID, "2024 AB");
  Add(list, Entry("TR0001", March5(1, 0, 0), 18));
  Add(list, named);
  list.RefreshTable();
  EXPECT_EQ(list.GetRows()[1].target, 2);
}

TEST_F(ObsListTest, ResetAsksOnlyWhenAskedAndLeavesTheStagingList) {
  testsupport::RecordingMessageBox box;
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  EXPECT_TRUE(list.Reset(true));  // empty: no question
  EXPECT_EQ(box.Count(), 0u);
  // Staged as well, so that the end of the test can show the reset leaving the staging list as it
  // was.
  Add(list, Entry("TR0001", March5(1, 0, 0), 18), 1);
  testsupport::TempDir dir;
  // Without this save the entry would count as unsaved and Reset would ask Save / Discard / Cancel
  // instead of the yes-or-no question expected below.
  ASSERT_TRUE(list.SaveToObsFile((dir / "saved.obs").string()));  // saved: the plain question

  box.QueueAnswers({kNo});
  EXPECT_FALSE(list.Reset(true));
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_EQ(box.Alerts()[0].request.caption, "Warning");
  EXPECT_EQ(box.Alerts()[0].request.text, "Reset the current list of observations?");
  EXPECT_EQ(list.GetEntries().size(), 1u);

  // The reset by message asks nothing: the box count stays at 1 while the list is emptied.
  list.SendMessage(MSG_OBS_LIST_RESET, 0, 0);
  EXPECT_EQ(box.Count(), 1u);
  EXPECT_TRUE(list.GetEntries().empty());
  EXPECT_EQ(list.GetStaging().size(), 1u);
}

TEST_F(ObsListTest, AutoResetEmptiesOnlyWhenSwitchedOn) {
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  Add(list, Entry("TR0001", March5(1, 0, 0), 18));
  // The switch is off in a new list, so this first call must leave the entry alone.
  list.ResetIfAutoReset();
  EXPECT_EQ(list.GetEntries().size(), 1u);
  list.ToggleAutoReset();
  list.ResetIfAutoReset();
  EXPECT_TRUE(list.GetEntries().empty());
}

TEST_F(ObsListTest, SavesToObsFilesWithTheirExtension) {
  testsupport::RecordingMessageBox box;
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  Add(list, Entry("TR0001", March5(1, 0, 0), 18));
  // The extension is added when the chosen name lacks it and is not doubled when it is there.
  // Reading back under the written name proves where the file went.
  const struct {
    std::string chosen;
    std::string written;
  } cases[] = {{env_.appData().File("night1"), env_.appData().File("night1.obs")},
               {env_.appData().File("night2.obs"), env_.appData().File("night2.obs")}};
  for (const auto& c : cases) {
    ASSERT_TRUE(list.SaveToObsFile(c.chosen));
    ObservationList read;
    ASSERT_TRUE(ReadObservationsObs(c.written, read, true));
    EXPECT_EQ(TrkSubs(read), std::vector<std::string>{"TR0001"});
  }
  EXPECT_FALSE(fs::exists(env_.appData().File("night2.obs.obs")));

  // The folder does not exist, so opening fails. The caller gets false and the user is told in one
  // box.
  EXPECT_FALSE(list.SaveToObsFile(env_.appData().File("no/such/folder/night3")));
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_EQ(box.Alerts()[0].request.text, "Unable to open file for writing");
}

TEST_F(ObsListTest, LoadingAfterADeclinedResetAppendsButTheAutomaticSaveLoadsNothing) {
  testsupport::RecordingMessageBox box;
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  Add(list, Entry("TR0002", March5(2, 0, 0), 18));
  const std::string file = env_.appData().File("other.obs");
  ASSERT_TRUE(WriteObservationsObs(reporttest::ListOf({Entry("TR0001", March5(1, 0, 0), 18)}), file));
  // Set beforehand so that the check below can show that loading withdraws it, as new entries have
  // joined the list.
  list.SetQualityDone(true);

  // TR0002 was never saved: the question is Save / Discard / Cancel.
  constexpr int kDiscard = 1, kCancel = 2;
  // Cancel keeps the entries but does not stop this load. The file's TR0001 is added and sorted
  // ahead of TR0002, since 1:00 lies before 2:00.
  box.QueueAnswers({kCancel});
  ASSERT_TRUE(list.LoadFromObsFile(file));
  EXPECT_EQ(TrkSubs(list.GetEntries()), (std::vector<std::string>{"TR0001", "TR0002"}));
  EXPECT_FALSE(list.IsQualityDone());
  EXPECT_EQ(list.GetRows().size(), 2u);

  list.AutoSave();
  // For the automatic save the same answer stops the load. Appending here would double the list,
  // whose two entries have just been written to that file.
  box.QueueAnswers({kCancel});
  EXPECT_FALSE(list.LoadFromAutoSave());
  EXPECT_EQ(list.GetEntries().size(), 2u);

  // Discard empties the list first, so two names come back and not four.
  box.QueueAnswers({kDiscard});
  ASSERT_TRUE(list.LoadFromAutoSave());
  EXPECT_EQ(TrkSubs(list.GetEntries()), (std::vector<std::string>{"TR0001", "TR0002"}));
}

TEST_F(ObsListTest, EntriesWithoutBandCodesTakeTheCatalogueSettingsWhenLoaded) {
  OBSERVATION_ENTRY old = Entry("TR0001", March5(1, 0, 0), 18);
  // The value -1 marks the codes as not set. The 108, 101 and 103 expected after loading therefore
  // come from the settings and not from the file.
  old.bandCode = old.filterBandCode = old.catalogCode = -1;
  const std::string file = env_.appData().File("old.obs");
  ASSERT_TRUE(WriteObservationsObs(reporttest::ListOf({old}), file));
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  ASSERT_TRUE(list.LoadFromObsFile(file));
  const OBSERVATION_ENTRY& e = *list.GetEntries()[0];
  EXPECT_EQ(e.bandCode, 108);
  EXPECT_EQ(e.filterBandCode, 101);
  EXPECT_EQ(e.catalogCode, 103);
}

TEST_F(ObsListTest, TheAutomaticSaveSkipsEmptyListsAndUnattendedRuns) {
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  const std::string path = CObsListADESDlg::AutoSavePath();
  // The list is empty and has held nothing, so no file may appear.
  list.AutoSave();
  EXPECT_FALSE(fs::exists(path));

  Add(list, Entry("TR0001", March5(1, 0, 0), 18));
  // The check is global, not a part of the list. It has to be taken back with nullptr below, or
  // later saves in the same process would be skipped too.
  SetUnattendedCheck([] { return true; });
  list.AutoSave();
  EXPECT_FALSE(fs::exists(path));

  SetUnattendedCheck(nullptr);
  list.AutoSave();
  ObservationList read;
  ASSERT_TRUE(ReadObservationsObs(path, read, true));
  EXPECT_EQ(TrkSubs(read), std::vector<std::string>{"TR0001"});
}

// Deleting every row empties the automatic save as well, so that a reload brings nothing back:
// whether the entries came by message and were saved, or were loaded from the automatic save and
// deleted before its next tick.
TEST_F(ObsListTest, TheAutomaticSaveOfAListTheUserEmptiedHoldsNoEntries) {
  const std::string path = CObsListADESDlg::AutoSavePath();
  // Both ways have to leave the list knowing that it once held entries. That is what separates a
  // list the user emptied, which must be saved, from one that was empty all along.
  for (const bool fromAutoSave : {false, true}) {
    SCOPED_TRACE(fromAutoSave ? "loaded from the automatic save" : "added and saved");
    CObsListADESDlg list;
    list.SetReportHost(env_.reportHost());
    if (fromAutoSave) {
      ASSERT_TRUE(WriteObservationsObs(
          reporttest::ListOf({Entry("TR0001", March5(1, 0, 0), 18), Entry("TR0002", March5(1, 1, 0), 18)}), path));
      ASSERT_TRUE(list.LoadFromAutoSave());
    } else {
      Add(list, Entry("TR0001", March5(1, 0, 0), 18));
      Add(list, Entry("TR0002", March5(1, 1, 0), 18));
      // Adding by message builds no rows, and the deletion below works on selected rows, so the
      // table has to be refreshed first. The other branch gets its rows from loading.
      list.SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);
      list.AutoSave();
    }
    ASSERT_EQ(list.GetEntries().size(), 2u);
    list.SetSelectedRows({0, 1});
    list.PerformAction(kObsActionDelete);
    ASSERT_TRUE(list.GetEntries().empty());
    // The list is empty now, yet this save must write: otherwise the file would still hold TR0001
    // and TR0002 and bring them back at the next start.
    list.AutoSave();

    ObservationList read;
    ASSERT_TRUE(ReadObservationsObs(path, read, true));
    EXPECT_TRUE(read.empty()) << read.size() << " deleted entries are still saved";
    CObsListADESDlg reopened;
    reopened.SetReportHost(env_.reportHost());
    // A file without entries is still a successful load, so true is expected together with an
    // empty list.
    ASSERT_TRUE(reopened.LoadFromAutoSave());
    EXPECT_TRUE(reopened.GetEntries().empty());
    EXPECT_TRUE(reopened.GetRows().empty());

    // A list that never held anything leaves the file alone.
    ASSERT_TRUE(WriteObservationsObs(reporttest::ListOf({Entry("TR0003", March5(1, 2, 0), 18)}), path));
    // This list has loaded the empty file but held no entry itself, so it must not overwrite
    // TR0003. The same goes for the new list below.
    reopened.AutoSave();
    CObsListADESDlg fresh;
    fresh.AutoSave();
    read.clear();
    ASSERT_TRUE(ReadObservationsObs(path, read, true));
    EXPECT_EQ(TrkSubs(read), std::vector<std::string>{"TR0003"});
  }
}

TEST_F(ObsListTest, SnapshotsAddTheRecordsOfOneLetterUnderTheGivenNames) {
  const std::string file = env_.appData().File("observations.obs");
  ASSERT_TRUE(WriteObservationsObs(reporttest::ListOf({Entry("A0001", March5(1, 0, 0), 18),
                                                       Entry("B0001", March5(1, 1, 0), 18),
                                                       Entry("B0002", March5(1, 2, 0), 18),
                                                       Entry("C0001", March5(1, 3, 0), 18)}),
                                   file));
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  // The number 2 picks the records whose trkSub begins with B, so two of the four are added. The
  // given names replace their own, and the last argument sets known.
  AddObsFromSnapshot(list, file, 2, "433", "1898 DQ", "TRK42", true);
  ASSERT_EQ(list.GetEntries().size(), 2u);
  for (const auto& e : list.GetEntries()) {
    EXPECT_STREQ(e->permID, "433");
    EXPECT_STREQ(e->provID, "1898 DQ");
    EXPECT_STREQ(e->trkSub, "TRK42");
    EXPECT_EQ(e->known, 1);
  }
  // The second entry is B0002, taken at 1:02. As the names were replaced, the time is what
  // identifies it.
  EXPECT_EQ(list.GetEntries()[1]->timeFirst, March5(1, 2, 0));
  EXPECT_EQ(list.GetRows().size(), 2u);

  testsupport::RecordingMessageBox box;
  // A number outside 1 to 3 is refused with a box and adds nothing, so the two entries from the
  // first call remain.
  AddObsFromSnapshot(list, file, 4, "", "", "X", false);
  EXPECT_EQ(list.GetEntries().size(), 2u);
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_EQ(box.Alerts()[0].request.text, "AddObsFromSnapshot: 'selected_obs' must be one of 1, 2, or 3");
}

TEST_F(ObsListTest, DeletesTheFirstMatchingObservationWithinAnArcsecond) {
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  OBSERVATION_ENTRY a = Entry("TR0001", March5(1, 0, 0), 18);  // 10 20 30.12, +05 06 07.8
  OBSERVATION_ENTRY far = a;
  // A shift of 1.5 arcseconds, in degrees. This entry is added first, so a search with too wide a
  // tolerance would hit it before the right one.
  far.dec += 1.5 / 3600;
  Add(list, far);
  Add(list, a);
  Add(list, a);
  Add(list, Entry("TR0002", March5(1, 0, 0), 18));
  // The position fits but the name is just the beginning of TR0001. Names must match in full.
  EXPECT_FALSE(list.DeleteMatchingObservation("TR000", "", "10 20 30.12", "+05 06 07.8"));
  // The date text plays no part and colons serve as well as spaces. The position is off by 0.06 s
  // of time, about 0.9 arcseconds, in right ascension and by 0.4 in declination, which together
  // stays just within the limit.
  EXPECT_TRUE(list.DeleteMatchingObservation("TR0001", "any date", "10:20:30.18", "+05:06:07.4"));
  // Two equal entries matched, but one call removes one of them.
  ASSERT_EQ(list.GetEntries().size(), 3u);
  EXPECT_EQ(list.GetEntries()[0]->dec, far.dec) << "the far entry stays";
  // Deleting by track ignores the position, so the shifted entry goes together with the remaining
  // equal one.
  EXPECT_EQ(list.DeleteTrackObservations("TR0001"), 2);
  EXPECT_EQ(TrkSubs(list.GetEntries()), std::vector<std::string>{"TR0002"});
}

TEST_F(ObsListTest, MarksSelectTheirFirstRowOrTheLast) {
  CObsListADESDlg list;
  list.SetReportHost(env_.reportHost());
  // With no rows at all there is nothing to focus, which is reported as -1.
  EXPECT_EQ(list.SelectFirstMarked(), -1);
  for (int i = 0; i < 3; ++i) Add(list, Entry("TR0001", March5(1, i, 0), 18));
  list.RefreshTable();
  // Keeps every selection the list hands to its table, so the test can tell a selected row from a
  // mere move of the focus.
  struct SelectingView : ObsListView {
    void ReloadObsTable() override {}
    void SelectObsRows(const std::vector<int>& rows) override { selected.push_back(rows); }
    std::vector<std::vector<int>> selected;
  } view;
  list.SetView(&view);
  list.GetEntries()[1]->selected = 1;
  list.GetEntries()[2]->selected = 1;
  // Rows 1 and 2 are both marked, but just the first is selected.
  EXPECT_EQ(list.SelectFirstMarked(), 1);
  EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{1});
  EXPECT_EQ(view.selected, std::vector<std::vector<int>>{{1}}) << "the table selects the row";
  list.ClearMarks();
  // Without marks the last row, 2, is returned, and the view hears nothing new.
  EXPECT_EQ(list.SelectFirstMarked(), 2);
  EXPECT_EQ(view.selected.size(), 1u) << "nothing marked: only the focus moves";
  // The view was declared after the list and is destroyed before it, so the list must let go of
  // the pointer first.
  list.SetView(nullptr);
}

TEST_F(ObsListTest, SettingsFollowEachToggleInTheirFile) {
  const std::string path = BuildSettingsFilePath(kObsListSettingsFileName, false);
  // The expected file is 60 bytes long: 4 leading bytes, lowest first, and then 56 more. The first
  // of those 56 turns to 1 when keep_open is on; the rest stay zero in this test.
  std::vector<uint8_t> bothOff(4 + 56, 0), keepOpen(4 + 56, 0);
  bothOff[0] = keepOpen[0] = 0xFF;
  bothOff[1] = keepOpen[1] = 0xFF;
  bothOff[2] = keepOpen[2] = 0x01;  // 0x1FFFF
  keepOpen[4] = 1;
  {
    // The inner block ends this list before the next one is made, so the value read back can come
    // only from the file.
    CObsListADESDlg list;
    list.SetReportHost(env_.reportHost());
    EXPECT_EQ(list.GetSettings().keep_open, 0);
    list.ToggleKeepOpen();
    // The file is compared right after the toggle, while the list still exists: the setting is
    // written at once and not when the list closes.
    EXPECT_EQ(ReadBytes(path), keepOpen);
  }
  CObsListADESDlg reread;
  reread.SetReportHost(env_.reportHost());
  EXPECT_EQ(reread.GetSettings().keep_open, 1);
  // Toggling back must rewrite the file with keep_open at 0 and the other bytes unchanged.
  reread.ToggleKeepOpen();
  EXPECT_EQ(ReadBytes(path), bothOff);
}

}  // namespace
