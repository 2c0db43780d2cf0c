// The link results logic over hand-made records: sorting by max, links per object, the q filter,
// merging a pair's observation files under one designation, the merged observations the
// observation list collects, the command-line CSV, the repository copies, deletion and the
// settings file's bytes.
#include "review/link_results_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Two observations of (433) and one of a provisional designation, as MPC 80-column lines.
const char* const kErosLines =
    "00433         C2016 03 12.09307 20 02 33.69 -25 45 26.1          15.2 Ro~1oexK95\r\n"
    "00433         C2016 03 12.09419 20 02 33.85 -25 45 25.5          15.3 Ro~1oexK95\r\n";
// The designation fills the first 12 columns: a number starts in the first one, a provisional
// designation follows five blanks. Each line is 80 columns plus CR LF, 82 bytes, which the offsets
// in the merge test rely on.
const char* const kProvisionalLines =
    "     K20Q04A  C2020 08 18.34598621 33 57.382+12 13 14.45         22.24wU~44BVF51\r\n";

// Records what the dialog asks of the program. File contents are read during the call, because a
// later merge may reuse the same path. ExitProcess only notes the status, so the test run goes on,
// and an empty folder plays a cancelled choice.
class RecordingLinkHost : public LinkResultsHost {
 public:
  void ShowObservationFile(const std::string& path) override { shown.push_back(testsupport::ReadBinaryFile(path)); }
  bool ChooseRepositoryFolder(std::string* chosen) override {
    if (folder.empty()) return false;
    *chosen = folder;
    return true;
  }
  void ShowRepositoryView(const std::string& viewed) override { views.push_back(viewed); }
  void Log(const std::string& text) override { logs.push_back(text); }
  void ExitProcess(int status) override { exits.push_back(status); }

  std::string folder;
  std::vector<std::string> shown, views, logs;
  std::vector<int> exits;
};

// The selection is a plain list of table rows that a test sets directly. The rows count what the
// table shows after its filters, not positions in the full result list.
class SelectedRowsView : public LinkResultsView {
 public:
  void ReloadTable() override { ++reloads; }
  std::vector<int> SelectedRows() override { return selected; }
  void ShowSettings(const SETTINGS_LINK_RESULTS& s) override { shownSettings = s; }
  std::vector<int> selected;
  int reloads = 0;
  SETTINGS_LINK_RESULTS shownSettings{};
};

class LinkResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eros_ = Write("eros.txt", kErosLines);
    provisional_ = Write("k20q04a.txt", kProvisionalLines);
    empty_ = Write("empty.txt", "");
    // The view is attached first, so that settings shown by InitControls reach it.
    dlg_.SetView(&view_);
    dlg_.InitControls();
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    testsupport::WriteBinaryFile(path, text);
    return path;
  }
  // Clears the record as raw bytes, then fills it. The median is half of max, which explains the
  // CSV figures. The returned pointer stays valid when the list is sorted, since sorting moves the
  // owning pointers and not the records.
  LINK_RESULT* Add(const char* a, const char* b, double max, int rank, double q = 2.0,
                   const std::string& pathA = {}, const std::string& pathB = {}) {
    auto result = std::make_unique<LINK_RESULT>();
    std::memset(result.get(), 0, sizeof(LINK_RESULT));
    std::snprintf(result->nameA, sizeof(result->nameA), "%s", a);
    std::snprintf(result->nameB, sizeof(result->nameB), "%s", b);
    std::snprintf(result->pathA, sizeof(result->pathA), "%s", pathA.c_str());
    std::snprintf(result->pathB, sizeof(result->pathB), "%s", pathB.c_str());
    result->max = max;
    result->median = max / 2;
    result->rank = rank;
    result->q = q;
    dlg_.Results().push_back(std::move(result));
    return dlg_.Results().back().get();
  }
  std::vector<std::string> ListedPairs() const {
    std::vector<std::string> pairs;
    for (const LINK_RESULT_ROW& row : dlg_.GetRows()) pairs.push_back(std::string(row.result->nameA) + "-" + row.result->nameB);
    return pairs;
  }

  testsupport::ScopedAppData appData_;
  testsupport::TempDir dir_;
  testsupport::RecordingMessageBox alerts_;
  RecordingLinkHost host_;
  SelectedRowsView view_;
  // Declared after host_ and view_, so it is destroyed before the objects it points to.
  CLinkResultsDlg dlg_{&host_};
  std::string eros_, provisional_, empty_;
};

// By max the order is A4 (0.5, rank 3), A2 (1.0, rank 2), A3 (2.0, rank 1), A1 (3.0, rank 1). A
// limit of two drops A4, and a limit of one drops A2 as well.
TEST_F(LinkResultsTest, SortedByMaxAndLimitedToTheBestLinksPerObject) {
  Add("A1", "B1", 3.0, 1);
  Add("A2", "B1", 1.0, 2);
  Add("A3", "B2", 2.0, 1);
  Add("A4", "B2", 0.5, 3);
  dlg_.RefreshTable();  // two links per object by default
  EXPECT_EQ(ListedPairs(), (std::vector<std::string>{"A2-B1", "A3-B2", "A1-B1"}));
  EXPECT_EQ(dlg_.Results().front()->max, 0.5) << "the list itself is sorted";
  // The argument is the position in the choice, not the limit: item 0 means one link per object,
  // as the saved value below shows.
  dlg_.SetLinksPerObjectItem(0);
  EXPECT_EQ(ListedPairs(), (std::vector<std::string>{"A3-B2", "A1-B1"}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(dlg_.GetRows()[static_cast<size_t>(i)].item, i) << "items stay consecutive";
    // The back reference has to be renewed with each rebuild, or a result would point to a row it
    // held under the earlier limit.
    EXPECT_EQ(dlg_.GetRows()[static_cast<size_t>(i)].result->row, i);
  }
  SETTINGS_LINK_RESULTS saved{};
  // The new limit is already in the settings file, with no separate save step.
  ASSERT_TRUE(LoadSettingsLinkResults(saved));
  EXPECT_EQ(saved.linksPerObject, 1);
}

// With the default filter 1.3, 1.29 is hidden and 1.30 stays because only smaller values go. A NaN
// compares false with any number, so it stays too.
TEST_F(LinkResultsTest, QFilterHidesOnlyNumbersBelowIt) {
  Add("low", "B", 1.0, 1, 1.29);
  Add("edge", "C", 2.0, 1, 1.30);
  Add("nan", "D", 3.0, 1, std::numeric_limits<double>::quiet_NaN());
  dlg_.RefreshTable();
  EXPECT_EQ(dlg_.GetRows().size(), 3u) << "the switch is off by default";
  dlg_.ToggleExcludeQ();
  EXPECT_EQ(view_.shownSettings.excludeQ, 1);
  EXPECT_EQ(ListedPairs(), (std::vector<std::string>{"edge-C", "nan-D"}));
  // A lower filter takes effect at once: 1.29 is not below 1.25, so all three rows return.
  EXPECT_TRUE(dlg_.SetQFilterText("1.25"));
  EXPECT_EQ(dlg_.GetRows().size(), 3u);
  // The whole text must be a number. The leading "1.2" is not accepted on its own.
  EXPECT_FALSE(dlg_.SetQFilterText("1.2x"));
  EXPECT_EQ(dlg_.GetSettings().qFilter, 1.25) << "a text that is not a number changes nothing";
  // The button reports bad text with an alert, while SetQFilterText above only returned false,
  // hence a count of one.
  dlg_.OnRefreshButton("abc");
  EXPECT_EQ(alerts_.Count(), 1u);
}

// The first input is searched first, so the Eros number wins over the provisional one. An empty
// first file hands the choice to the second. With two empty files the merge still succeeds and
// writes no lines, although a fallback designation exists.
TEST_F(LinkResultsTest, MergedFileTakesTheFirstDesignationFound) {
  const std::string out = (dir_ / "merged.txt").string();
  const struct {
    std::string a, b;
    const char* designation;
    size_t lines;
  } cases[] = {
      {eros_, provisional_, "00433       ", 3},
      {empty_, provisional_, "     K20Q04A", 1},
      {empty_, empty_, "00001       ", 0},
  };
  for (const auto& c : cases) {
    std::string error;
    ASSERT_TRUE(WriteMergedObs(c.a, c.b, out, &error)) << error;
    const std::vector<std::string> lines = testsupport::ReadFileLines(out);
    ASSERT_EQ(lines.size(), c.lines) << c.designation;
    for (const std::string& line : lines) EXPECT_EQ(line.substr(0, 12), c.designation) << line;
  }
  // A's lines come first, then B's, each with the rest of its columns as it was.
  std::string error;
  ASSERT_TRUE(WriteMergedObs(provisional_, eros_, out, &error));
  const std::vector<std::string> lines = testsupport::ReadFileLines(out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].substr(0, 80), std::string("     K20Q04A") + std::string(kErosLines).substr(82 + 12, 68));

  // A file that is not there fails, and nothing is written in place of the last merge.
  EXPECT_FALSE(WriteMergedObs((dir_ / "missing.txt").string(), eros_, out, &error));
  EXPECT_NE(error.find("missing.txt"), std::string::npos);
  // The three lines of the last merge are still there, so a failed read must not empty the output.
  EXPECT_EQ(testsupport::ReadFileLines(out).size(), 3u);
}

// Collects without a prior RefreshTable, so the limit of links per object is applied here as well.
// The three lines are two from Eros and one provisional, all from the first pair.
TEST_F(LinkResultsTest, CollectedObservationsReferToTheirListedLinks) {
  LINK_RESULT* first = Add("433", "K20Q04A", 1.0, 1, 2.0, eros_, provisional_);
  LINK_RESULT* third = Add("x", "y", 2.0, 3, 2.0, eros_, eros_);
  Add("gone", "y", 3.0, 1, 2.0, (dir_ / "missing.txt").string(), eros_);
  ObsFileLineList lines;
  dlg_.CollectCombinedObservations(&lines);
  ASSERT_EQ(lines.size(), 3u) << "rank 3 is past two links per object; the broken pair is left out";
  for (const auto& line : lines) {
    EXPECT_EQ(line->owner, first);
    // The field is compared by an explicit length of 12, so no terminator is assumed.
    EXPECT_EQ(std::string(line->designationField, 12), "00433       ");
  }
  // The pair with the missing file leaves one log entry and does not stop the others.
  EXPECT_EQ(host_.logs.size(), 1u);
  // The third result is past the limit and still found, so the search covers the full list. It
  // compares addresses only, which is why an unrelated pointer simply gives null.
  EXPECT_EQ(dlg_.FindResult(third), third);
  EXPECT_EQ(dlg_.FindResult(&host_), nullptr);
}

// The result with max 0.25 becomes number 1 although it was added second. A closing bracketed part
// is cut from a name, a leading one such as "(433)" stays, and inner quotes are doubled. The last
// two columns are median and max.
TEST_F(LinkResultsTest, CommandLineCsvNumbersEveryResultInSortedOrder) {
  Add("(433) Eros (1898 DQ)", "Say \"hi\" (x)", 2.5, 4);
  Add("2020 QA4", "K20Q04A", 0.25, 1, 0.1);
  dlg_.SetLinksPerObjectItem(0);  // the table's limits do not apply to the export
  dlg_.RefreshTable();
  const std::string out = (dir_ / "links.csv").string();
  dlg_.ExportForCommandLine(out);
  EXPECT_EQ(testsupport::ReadBinaryFile(out),
            "1,\"2020 QA4\",\"K20Q04A\",0.125000,0.250000\r\n"
            "2,\"(433) Eros\",\"Say \"\"hi\"\"\",1.250000,2.500000\r\n");
  EXPECT_EQ(host_.exits, std::vector<int>{0});

  dlg_.ExportForCommandLine("");
  EXPECT_EQ(host_.exits.size(), 1u) << "no output file: not a command-line run";
  // The folder does not exist, so opening fails. The run then ends with status 1, one log entry
  // and one alert.
  dlg_.ExportForCommandLine((dir_ / "no" / "such" / "dir.csv").string());
  EXPECT_EQ(host_.exits, (std::vector<int>{0, 1}));
  EXPECT_EQ(host_.logs.size(), 1u);
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Unable to open output file for writing");
}

// The file number is the table row, not a running count: rows 0 and 3 give 00000 and 00003. Row 3
// has an empty first file, so its name comes from the second. Blanks around the designation are
// left out of the name.
TEST_F(LinkResultsTest, RepositoryCopiesAreNumberedByRowAndNamedByDesignation) {
  Add("433", "K20Q04A", 1.0, 1, 2.0, eros_, provisional_);
  Add("b", "c", 2.0, 1, 2.0, eros_, eros_);
  Add("d", "e", 3.0, 1, 2.0, eros_, eros_);
  Add("K20Q04A", "f", 4.0, 1, 2.0, empty_, provisional_);
  dlg_.RefreshTable();
  view_.selected = {0, 3};
  dlg_.SaveCombinedToRepository();
  EXPECT_TRUE(host_.views.empty()) << "a cancelled choice does nothing";

  const fs::path repo = dir_ / "repo";
  fs::create_directories(repo);
  host_.folder = repo.string();
  dlg_.SaveCombinedToRepository();
  EXPECT_EQ(testsupport::FolderEntries(repo), (std::vector<std::string>{"00000_00433.txt", "00003_K20Q04A.txt"}));
  EXPECT_EQ(testsupport::ReadFileLines(repo / "00003_K20Q04A.txt").size(), 1u);
  // The viewer is opened once for the folder, not once for each copy.
  EXPECT_EQ(host_.views, std::vector<std::string>{repo.string()});
}

TEST_F(LinkResultsTest, ADesignationThatNamesAnotherFolderStaysInTheRepository) {
  // The first 12 columns are replaced by text that reads as a relative path. The remaining 68
  // columns and the line end are those of a normal observation.
  const std::string hostile = Write("hostile.txt", std::string("../../x     ") + std::string(kErosLines).substr(12, 70));
  Add("a", "b", 1.0, 1, 2.0, hostile, eros_);
  dlg_.RefreshTable();
  const fs::path repo = dir_ / "repo";
  fs::create_directories(repo);
  host_.folder = repo.string();
  view_.selected = {0};
  dlg_.SaveCombinedToRepository();
  const std::vector<std::string> entries = testsupport::FolderEntries(repo);
  ASSERT_EQ(entries.size(), 1u);
  // The row number still leads the name, and the single entry in the folder shows that the copy
  // was written there and not along the path in the designation.
  EXPECT_EQ(entries[0].rfind("00000_", 0), 0u) << entries[0];
  EXPECT_EQ(entries[0].find('/'), std::string::npos);
}

TEST_F(LinkResultsTest, ViewingAndDeletingActOnTheSelectedRows) {
  Add("433", "K20Q04A", 1.0, 1, 2.0, eros_, provisional_);
  Add("gone", "x", 2.0, 1, 2.0, (dir_ / "missing.txt").string(), eros_);
  dlg_.RefreshTable();
  dlg_.ViewObject(true);
  EXPECT_TRUE(host_.shown.empty()) << "nothing without a selection";
  view_.selected = {0};
  // False picks the second object's file and true the first, so the provisional line is expected.
  dlg_.ViewObject(false);
  dlg_.ViewCombinedObservations();
  ASSERT_EQ(host_.shown.size(), 2u);
  EXPECT_EQ(host_.shown[0], kProvisionalLines);
  EXPECT_EQ(std::count(host_.shown[1].begin(), host_.shown[1].end(), '\n'), 3);

  // A pair that cannot be merged shows an error and not the previous pair's merged file.
  view_.selected = {1};
  dlg_.ViewCombinedObservations();
  EXPECT_EQ(host_.shown.size(), 2u);
  EXPECT_EQ(alerts_.Count(), 1u);

  // Row 1 is still selected, so the pair with the missing file goes from both the list and the
  // table. The observation files are not needed for this.
  dlg_.DeleteSelected();
  ASSERT_EQ(dlg_.Results().size(), 1u);
  EXPECT_STREQ(dlg_.Results().front()->nameA, "433");
  EXPECT_EQ(dlg_.GetRows().size(), 1u);
}

// The record follows a four-byte version: the switch at 4, the filter at 12 and the limit at 20,
// in 84 bytes altogether. Saving the loaded values must reproduce each byte, the unused zeros
// included.
TEST_F(LinkResultsTest, SettingsFileBytes) {
  std::vector<uint8_t> bytes(84, 0);
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x1FFFF);
  bytes[4] = 1;
  testsupport::PutBytesAt<double>(bytes, 12, 0.75);
  testsupport::PutBytesAt<int32_t>(bytes, 20, 4);
  testsupport::WriteBytes(appData_.File("settings_link_results.dat"), bytes);
  SETTINGS_LINK_RESULTS s{};
  ASSERT_TRUE(LoadSettingsLinkResults(s));
  EXPECT_EQ(s.excludeQ, 1);
  EXPECT_EQ(s.qFilter, 0.75);
  EXPECT_EQ(s.linksPerObject, 4);
  ASSERT_TRUE(SaveSettingsLinkResults(s));
  EXPECT_EQ(testsupport::ReadBytes(appData_.File("settings_link_results.dat")), bytes);

  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x20000);
  testsupport::WriteBytes(appData_.File("settings_link_results.dat"), bytes);
  // A refused file does more than return false: it resets the record. The values 1, 0.75 and 4
  // from the earlier load are replaced by the defaults 0, 1.3 and 2.
  EXPECT_FALSE(LoadSettingsLinkResults(s));
  EXPECT_EQ(s.excludeQ, 0);
  EXPECT_EQ(s.qFilter, 1.3);
  EXPECT_EQ(s.linksPerObject, 2);
}

}  // namespace
