// The tools behind the list's actions: the selected-observations file (read back by the
// observation file reader), Identify Single Obs, the reference observation of an entry and the
// residual rows the quality analysis keeps for a track.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "list_host_without_partners.h"
#include "report_fixtures.h"
#include "reports/obs_file_reader.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/obs_list_view.h"
#include "reports/quality_residuals.h"
#include "reports/reference_observation.h"
#include "reports/selected_observations.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

using reporttest::Entry;
using reporttest::March5;

// Keeps the row numbers the list asks to have selected. The starting -1 is no valid row, so a list
// that never calls SelectObsRows differs from one that passes an empty selection.
class SelectingView : public ObsListView {
 public:
  void ReloadObsTable() override {}
  void SelectObsRows(const std::vector<int>& rows) override { selected = rows; }
  std::vector<int> selected{-1};
};

// A failed read is noted with EXPECT_TRUE because the ASSERT macros need a function returning
// void. The strings are whole designation fields, so callers search for a name inside them.
std::vector<std::string> ReadBackTrkSubs(const std::string& path) {
  ObsFileLineList lines;
  EXPECT_TRUE(ReadObservationFile(path, lines)) << path;
  std::vector<std::string> out;
  for (const auto& line : lines) out.emplace_back(line->designationField);
  return out;
}

// The unmarked entry comes first and shares its trkSub with the next one, so mistaking the first
// entry of the list for the first marked entry shows up in the pointer check.
class SelectedObservationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = reporttest::ListOf({Entry("TA00001", March5(1, 0, 0), 18), Entry("TA00001", March5(1, 10, 0), 18),
                                Entry("TB00002", March5(2, 0, 0), 18)});
    list_[0]->selected = 0;
    list_[1]->selected = 1;
    list_[2]->selected = 1;
  }
  reporttest::ControllerEnvironment env_;
  testsupport::RecordingMessageBox boxes_;
  testsupport::TempDir dir_;
  ObservationList list_;
};

TEST_F(SelectedObservationsTest, WritesTheMarkedEntriesReadBackByTheFileReader) {
  const std::string path = (dir_ / kSelectedObservationsFile).string();
  std::string text = "old";
  const OBSERVATION_ENTRY* first = nullptr;
  ASSERT_TRUE(WriteSelectedObservations(env_.reportHost(), path, &text, list_, &first, kObsActionView));
  // The pointer handed out is the list's own entry and not a copy, so it is good only while that
  // entry lives.
  EXPECT_EQ(first, list_[1].get());
  EXPECT_EQ(testsupport::ReadBinaryFile(path), text);
  const std::vector<std::string> read = ReadBackTrkSubs(path);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_NE(read[0].find("TA00001"), std::string::npos);
  EXPECT_NE(read[1].find("TB00002"), std::string::npos);
  EXPECT_EQ(text.find("\r\n"), 80u) << "80-column lines without a header";
  EXPECT_EQ(boxes_.Count(), 0u);
}

// The second marked entry has the trkSub TB00002, yet its line must carry TA00001 too. The two
// null arguments show that the text and the first entry are optional outputs.
TEST_F(SelectedObservationsTest, PossibleLinkWritesEveryLineWithTheFirstDesignation) {
  const std::string path = (dir_ / "link.txt").string();
  ASSERT_TRUE(WriteSelectedObservations(env_.reportHost(), path, nullptr, list_, nullptr, kObsActionCheckLink));
  for (const std::string& field : ReadBackTrkSubs(path)) EXPECT_NE(field.find("TA00001"), std::string::npos) << field;
}

TEST_F(SelectedObservationsTest, AFailedWriteIsReportedAndFails) {
  // The folder of the file is a plain file: nothing can be created there, not even by root.
  testsupport::WriteBinaryFile(dir_ / "plain", "previous\n");
  const std::string path = (dir_ / "plain" / "kept.txt").string();
  std::string text = "old";
  // Points to a real entry beforehand, because a null start could not show that the call clears
  // the pointer on failure.
  const OBSERVATION_ENTRY* first = list_[0].get();
  EXPECT_FALSE(WriteSelectedObservations(env_.reportHost(), path, &text, list_, &first, kObsActionView));
  EXPECT_EQ(first, nullptr) << "a failed write hands out no entry";
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_NE(boxes_.Alerts()[0].request.text.find("plain/kept.txt"), std::string::npos);
  EXPECT_EQ(testsupport::ReadBinaryFile(dir_ / "plain"), "previous\n");
}

TEST(SelectedObservationsNoProfile, RefusedWithTheObservatoryMessage) {
  reporttest::ControllerEnvironment env(false);
  testsupport::RecordingMessageBox boxes;
  testsupport::TempDir dir;
  ObservationList list = reporttest::ListOf({Entry("TA00001", March5(1, 0, 0), 18)});
  list[0]->selected = 1;
  const std::string path = (dir / "none.txt").string();
  EXPECT_FALSE(WriteSelectedObservations(env.reportHost(), path, nullptr, list, nullptr, kObsActionView));
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts()[0].request.text, "Please specify Observatory information\r\nGo to Settings->Observatory");
}

// A host whose existing-observations object is there (the actions need it to go on).
class HostWithExistingObservations : public ListHostWithoutPartners {
 public:
  bool HasExistingObservations() override { return true; }
};

TEST(ObsListActionsWriteSelected, ViewWritesTheAppDataFileOfTheSelectedRows) {
  reporttest::ControllerEnvironment env;
  testsupport::RecordingMessageBox boxes;
  HostWithExistingObservations host;
  CObsListADESDlg list;
  list.SetReportHost(env.reportHost());
  list.SetListHost(&host);
  list.AddEntry(Entry("TA00001", March5(1, 0, 0), 18), false);
  list.AddEntry(Entry("TB00002", March5(2, 0, 0), 18), false);
  list.RefreshTable();
  // With no row selected the action stops at a message. The same call goes through after
  // SetSelectedRows, where 1 counts table rows from zero and means TB00002.
  list.PerformAction(kObsActionView);
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts()[0].request.text, "No items selected");
  list.SetSelectedRows({1});
  list.PerformAction(kObsActionView);
  std::string path;
  ASSERT_TRUE(GetAppDataFilePath(kSelectedObservationsFile, path));
  EXPECT_EQ(list.GetSelectedObsPath(), path);
  const std::vector<std::string> read = ReadBackTrkSubs(path);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_NE(read[0].find("TB00002"), std::string::npos);
}

// SAME has three entries at one time and ONE has a single entry, so both tracks are picked whole.
// TWO has entries 600 seconds apart and is left out. The tracks are added interleaved, so they
// have to be gathered by trkSub.
TEST(IdentifySingleObservations, SelectsTracksWhoseEntriesShareOneTime) {
  reporttest::ControllerEnvironment env;
  CObsListADESDlg list;
  SelectingView view;
  list.SetView(&view);
  const double t = March5(1, 0, 0);
  for (const auto& [trk, dt] : std::vector<std::pair<const char*, double>>{
           {"SAME", 0}, {"TWO", 0}, {"SAME", 0}, {"TWO", 600}, {"SAME", 0}, {"ONE", 0}}) {
    list.AddEntry(Entry(trk, t + dt, 18), false);
  }
  list.RefreshTable();
  list.IdentifySingleObservations();
  std::vector<std::string> chosen;
  // The selected numbers index GetRows and not the order of adding: ONE was added last but is
  // expected first.
  for (const int row : view.selected) chosen.emplace_back(list.GetRows()[row].entry->trkSub);
  EXPECT_EQ(chosen, (std::vector<std::string>{"ONE", "SAME", "SAME", "SAME"}));
  EXPECT_EQ(list.GetSelectedRows(), view.selected);
}

// Others of the track are taken by growing absolute time difference, and the last one before the
// first that is not near is the result. With dt 60, -120, 300 and dx 5, 10, 59 all are near, so
// index 2 wins. With dx 80 in second place the run ends at index 0, and the near entry at 180 s is
// not reached.
TEST(FindReferenceObservation, TakesTheLastNearRunOrTheNearestInTime) {
  const double t = March5(1, 0, 0);
  struct Other {
    const char* trkSub;
    double dt;  // seconds from the entry
    double dx;  // pixels from the entry
  };
  // The distance limit is strict: 59 pixels passes, 60 does not. An entry 1 pixel off but 60000 s
  // away is not taken, so time bounds the run too. If the nearest in time already fails it is
  // still returned: dx 60 at 10 s beats dx 1 at 20 s. For dt 30 and -30 the list order decides,
  // which makes the second one the end of the run.
  struct Case {
    const char* name;
    std::vector<Other> others;
    int want;  // index into others; -1 for none
  } cases[] = {
      {"no other entry of the track", {{"OTHER", 60, 1}}, -1},
      {"the last of the near run", {{"T", 60, 5}, {"T", -120, 10}, {"T", 300, 59}}, 2},
      {"a far one ends the run", {{"T", 60, 5}, {"T", 120, 80}, {"T", 180, 10}}, 0},
      {"even the nearest fails", {{"T", 50000, 5}, {"T", 60000, 1}}, 0},
      {"distance of 60 fails", {{"T", 10, 60}, {"T", 20, 1}}, 0},
      {"equal times keep list order", {{"T", 30, 1}, {"T", -30, 2}, {"T", 400, 100}}, 1},
  };
  for (const Case& c : cases) {
    ObservationList list = reporttest::ListOf({Entry("T", t, 18)});
    list[0]->x = 100;
    list[0]->y = 100;
    for (const Other& o : c.others) {
      list.emplace_back(NewObservationCopy(Entry(o.trkSub, t + o.dt, 18)));
      list.back()->x = 100 + o.dx;
      list.back()->y = 100;
    }
    const OBSERVATION_ENTRY* got = FindReferenceObservation(list, *list[0]);
    // Index 0 of the list is the entry itself, so the others are shifted by one. It matches its
    // own track at zero time and distance and must not be returned as its own reference.
    const OBSERVATION_ENTRY* want = c.want < 0 ? nullptr : list[c.want + 1].get();
    EXPECT_EQ(got, want) << c.name;
  }
  ObservationList unnamed = reporttest::ListOf({Entry("", t, 18), Entry("", t + 10, 18)});
  EXPECT_EQ(FindReferenceObservation(unnamed, *unnamed[0]), nullptr);
}

FINDORB_RESIDUAL_LINE Residual(int64_t time, const char* station) {
  return reporttest::ResidualAt(time, station, 0.25, 1.5);
}

// The selection holds indexes into records, so comparing the times behind them in sequence checks
// the order as well as the choice.
std::vector<int64_t> TimesOf(const ResidualLines& records, const std::vector<size_t>& rows) {
  std::vector<int64_t> out;
  for (const size_t i : rows) out.push_back(records[i].time);
  return out;
}

TEST(SelectQualityResiduals, FewNearRowsAreReplacedByTheFiftyNearestOnEachSide) {
  const int64_t t0 = 1'000'000'000, t1 = t0 + 1800, day = 86400;
  ResidualLines records;
  // Far rows beyond 30 days on both sides, given in reverse to check the sort.
  for (int i = 60; i >= 1; --i) records.push_back(Residual(t0 - 40 * day - i * 100, "F51"));
  for (int i = 60; i >= 1; --i) records.push_back(Residual(t1 + 40 * day + i * 100, "F51"));
  // Ten other rows within 30 days, five on each side, and the track's own rows.
  for (int i = 1; i <= 5; ++i) records.push_back(Residual(t0 - i * day, "703"));
  for (int i = 1; i <= 5; ++i) records.push_back(Residual(t1 + i * day, "703"));
  for (const int64_t t : {t0, t0 + 900, t1}) records.push_back(Residual(t, "K12"));
  records.push_back(Residual(t0 + 60, "G96"));  // in the track's hour, another station
  records.push_back(Residual(t1 + 3000, "K12"));  // own station, within the hour after

  const QUALITY_RESIDUAL_ROWS rows = SelectQualityResiduals(records, t0, t1, "K12");
  EXPECT_EQ(TimesOf(records, rows.own), (std::vector<int64_t>{t0, t0 + 900, t1, t1 + 3000}));
  // Each side is filled to 50 rows, 45 far and 5 near, in rising time. The far rows closest to the
  // track have the smallest i, so 46 to 60 drop out and the first expected time is t0 - 40 days -
  // 4500 s. The G96 row at t0 + 60 lies between t0 and t1, on neither side, and is absent.
  std::vector<int64_t> want;
  for (int i = 45; i >= 1; --i) want.push_back(t0 - 40 * day - i * 100);
  for (int i = 5; i >= 1; --i) want.push_back(t0 - i * day);
  for (int i = 1; i <= 5; ++i) want.push_back(t1 + i * day);
  for (int i = 1; i <= 45; ++i) want.push_back(t1 + 40 * day + i * 100);
  EXPECT_EQ(TimesOf(records, rows.other), want);

  const std::string text = FormatQualityResidualRows(records, rows, "TRK1");
  // Own rows come first and start with 1; the others start with 0, which the next check looks for
  // after a line break.
  EXPECT_EQ(text.substr(0, text.find("\r\n") + 2),
            "1,TRK1,T1000000000,10 20 30.1,+05 06 07,0.250000,1.500000,K12\r\n");
  EXPECT_NE(text.find("\r\n0,TRK1,"), std::string::npos);
}

TEST(SelectQualityResiduals, EnoughNearRowsKeepTheThirtyDaySpan) {
  const int64_t t0 = 1'000'000'000, t1 = t0 + 600, day = 86400;
  ResidualLines records;
  // Half-day steps reach back 12.5 days at i = 25. That is enough near rows for the selection not
  // to be widened, so the row 31 days back stays out.
  for (int i = 1; i <= 25; ++i) records.push_back(Residual(t0 - i * day / 2, "703"));
  records.push_back(Residual(t0 - 31 * day, "703"));
  records.push_back(Residual(t0 + 60, "G96"));
  records.push_back(Residual(t0, "K12"));
  const QUALITY_RESIDUAL_ROWS rows = SelectQualityResiduals(records, t0, t1, "K12");
  EXPECT_EQ(TimesOf(records, rows.own), (std::vector<int64_t>{t0}));
  EXPECT_EQ(rows.other.size(), 26u) << "25 near rows and the other station in the track's hour";
  for (const size_t i : rows.other) EXPECT_GE(records[i].time, t0 - 30 * day);
}

}  // namespace
