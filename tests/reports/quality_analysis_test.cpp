// The quality analysis window's logic: the results file read and rewritten, the statistics of the
// shown rows, the grading of the observation list, the filters and their file against
// hand-written bytes, the two deletions over the observation list and the copy to CSV.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "report_fixtures.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/qa_conf.h"
#include "reports/quality_analysis_dlg.h"
#include "reports/quality_analysis_host.h"
#include "reports/quality_analysis_view.h"
#include "reports/residual_entry.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

// The window reaches the observation list only through this host. The list pointer is not owned,
// and setting it to null makes the window run as if no list were open.
class QualityListHost : public QualityAnalysisHost {
 public:
  CObsListADESDlg* GetDlgObsListADES() override { return list; }
  CObsListADESDlg* list = nullptr;
};

// Keeps what the window pushes to its view so that a test can look at it afterwards. Statistics,
// filter settings and the CSV state hold the last call only, while reloads and opened add up over
// the test.
class RecordingQualityView : public QualityAnalysisView {
 public:
  void ReloadResidualTable() override { ++reloads; }
  void ShowStatistics(const std::string& minimum, const std::string& maximum, const std::string& average,
                      const std::string& median) override {
    statistics = {minimum, maximum, average, median};
  }
  void ShowFilterSettings(bool selfFilter, bool stationFilter, const std::string& stationText) override {
    self = selfFilter;
    station = stationFilter;
    text = stationText;
  }
  // An empty optional means the user cancelled the file dialog, which is the state every test
  // starts in.
  std::optional<std::string> ChooseCsvPath() override { return csvChoice; }
  void EnableViewCsv(bool enable) override { viewCsvEnabled = enable; }
  void OpenFileInTextEdit(const std::string& path) override { opened.push_back(path); }

  int reloads = 0;
  std::vector<std::string> statistics;
  bool self = false;
  bool station = false;
  std::string text;
  std::optional<std::string> csvChoice;
  // Empty until the window first calls EnableViewCsv, so a call that never came can be told from a
  // call with false.
  std::optional<bool> viewCsvEnabled;
  std::vector<std::string> opened;
};

// An own observation of the track at a position given as texts and degrees.
OBSERVATION_ENTRY QualityEntry(const char* trkSub, const char* raText, const char* decText, double ra, double dec) {
  OBSERVATION_ENTRY e = reporttest::Entry(trkSub, reporttest::March5(1, 0, 0), 18);
  // The texts and the degrees are stored independently, so the caller must keep them in agreement.
  // For example 10 20 30.12 is 155 degrees for 10 h 20 min plus 30.12 * 15 / 3600 = 0.1255, which
  // gives 155.1255.
  CopyTextBounded(e.raText, raText, sizeof e.raText);
  CopyTextBounded(e.decText, decText, sizeof e.decText);
  e.ra = ra;
  e.dec = dec;
  return e;
}

class QualityAnalysisDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list_.SetReportHost(env_.reportHost());
    host_.list = &list_;
    // Initialize is left to each test, because the results file, the filter file and the list
    // entries have to be in place before the window reads them.
    dlg_.SetView(&view_);
  }
  std::string ResidsPath() const { return env_.appData().File("qa_resids.txt"); }
  void WriteResids(const std::string& text) const { testsupport::WriteBinaryFile(ResidsPath(), text); }
  std::string ReadResids() const { return testsupport::ReadBinaryFile(ResidsPath()); }
  void Add(const OBSERVATION_ENTRY& e) { list_.AddEntry(e, false); }
  std::vector<std::string> ListTracks() {
    std::vector<std::string> tracks;
    for (const auto& e : list_.GetEntries()) tracks.emplace_back(e->trkSub);
    return tracks;
  }
  // The shown rows' cells of one column, in table order.
  std::vector<std::string> Column(int column) const {
    // The cells come from the shown rows, so filters and the current sort both affect the result.
    std::vector<std::string> cells;
    for (const MyQAResidual& row : dlg_.GetShownRows()) cells.push_back(row.Text(column));
    return cells;
  }
  // The shown row whose RA cell is this text; -1 for none.
  int ShownRowWithRA(const std::string& ra) const {
    const auto& rows = dlg_.GetShownRows();
    for (size_t k = 0; k < rows.size(); ++k) {
      // Column 3 holds the RA text. When several rows share it the first in table order wins,
      // which under the starting sort is the one with the largest residual.
      if (rows[k].Text(3) == ra) return static_cast<int>(k);
    }
    return -1;
  }

  // Members are built in this order and destroyed in reverse. The list uses the environment's
  // report host and the window is built from host_, so each of them must come after what it refers
  // to.
  reporttest::ControllerEnvironment env_;
  CObsListADESDlg list_;
  QualityListHost host_;
  RecordingQualityView view_;
  CQualityAnalysisDlg dlg_{host_};
};

TEST(ResidualEntryLine, EightFieldsMakeARowAndAnyOtherCountIsSkipped) {
  struct Case {
    const char* line;
    bool accepted;
    bool self;
    double maxResidual;
  };
  // The two numbers before the station are the residuals, and maxResidual is the larger whichever
  // comes first: 0.25 and 0.4 give 0.4, 1.5 and 0.75 give 1.5.
  const Case cases[] = {
      {"1,TA,2024 03 5.04167,10 20 30.12,+05 06 07.8,0.250000,0.400000,G96\r\n", true, true, 0.4},
      {"0,TA,2024 03 1.38496,10 20 30.12,+05 06 07.8,1.500000,0.750000,703", true, false, 1.5},
      {"2,TA,,,,3,1,X", true, true, 3.0},   // empty fields count; any non-zero self is set
      {"0,TA,d,r,c,1,2\r\n", false, false, 0},          // seven fields
      {"0,TA,d,r,c,1,2,G96,extra\r\n", false, false, 0},  // nine fields
      {"0,TA,d,r,c,1,2,G96,\r\n", false, false, 0},       // a trailing comma is a ninth field
      {"", false, false, 0},
  };
  for (const Case& c : cases) {
    RESIDUAL_ENTRY row{};
    EXPECT_EQ(ParseResidualEntryLine(c.line, row), c.accepted) << c.line;
    // After a refused line the contents of the row are not part of what is checked, so only the
    // return value counts.
    if (!c.accepted) continue;
    EXPECT_EQ(row.self, c.self) << c.line;
    EXPECT_DOUBLE_EQ(row.maxResidual, c.maxResidual) << c.line;
  }
  RESIDUAL_ENTRY row{};
  ASSERT_TRUE(ParseResidualEntryLine("0,TA,2024 03 1.38496,10 20 30.12,+05 06 07.8,1.5,0.75,703\r\n", row));
  EXPECT_STREQ(row.trackId, "TA");
  EXPECT_STREQ(row.mpcDate, "2024 03 1.38496");
  EXPECT_STREQ(row.ra, "10 20 30.12");
  EXPECT_STREQ(row.dec, "+05 06 07.8");
  EXPECT_STREQ(row.station, "703") << "the line ends at its CR";
  const std::string longTrack(60, 'T');
  // An overlong track name does not make the line invalid. It is cut to the 49 characters that the
  // field keeps, and the fields after it are still counted correctly.
  ASSERT_TRUE(ParseResidualEntryLine("1," + longTrack + ",d,r,c,1,2,G96", row));
  EXPECT_EQ(std::string(row.trackId), longTrack.substr(0, 49));
}

TEST(ResidualEntryFile, ALineEndsAtItsFirstNulAndAnOverlongLineIsReadInPieces) {
  testsupport::TempDir dir;
  const std::string path = (dir / "qa_resids.txt").string();
  // A NUL cuts its line only; a line of 5000 characters becomes pieces of 4095 and 905 bytes,
  // neither of eight fields; the line after it is read.
  const char nulLine[] = "1,TA,d,r,c,1,2,G96\0,x,y\r\n";
  // The explicit length keeps the NUL inside the line and drops only the literal's own terminator.
  // Building the string from the pointer alone would stop at the inner NUL and lose the rest.
  std::string text(nulLine, sizeof nulLine - 1);
  text += std::string(5000, ',') + "\r\n";
  // The last line has no line end and still has to give a row.
  text += "0,TB,d,r,c,0.5,0.25,703";
  testsupport::WriteBinaryFile(path, text);
  const std::vector<RESIDUAL_ENTRY> rows = ReadResidualEntries(path);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_STREQ(rows[0].station, "G96");
  EXPECT_STREQ(rows[1].trackId, "TB");
  EXPECT_DOUBLE_EQ(rows[1].maxResidual, 0.5);
  // A file that does not exist gives an empty result and no error, which is what lets the window
  // open before any results were written.
  EXPECT_TRUE(ReadResidualEntries((dir / "none.txt").string()).empty());
}

TEST_F(QualityAnalysisDlgTest, StatisticsOfTheShownRowsMatchTheWorkedExampleAndPython) {
  // Rows of 0.9, 0.2, 3.0 and 0.4 (each the larger of its two residuals), a seven- and a
  // nine-field line that are skipped.
  const std::string text =
      "1,TA,2024 03 5.04167,10 20 30.12,+05 06 07.8,0.900000,0.100000,G96\r\n"
      "0,TA,2024 03 1.38496,10 20 31.00,+05 06 07.8,0.100000,0.200000,703\r\n"
      "0,TA,2024 03 1.38496,10 20 31.00,+05 06 07.8,0.1,G96\r\n"
      "0,TA,2024 02 1.38496,10 20 32.00,+05 06 07.8,3.000000,2.000000,691\r\n"
      "0,TA,2024 02 1.38496,10 20 32.00,+05 06 07.8,3.0,2.0,691,x\r\n"
      "0,TB,2024 02 2.38496,10 20 33.00,+05 06 07.8,0.400000,0.000000,703\r\n";
  WriteResids(text);
  dlg_.Initialize();
  // Six lines are written, and the ones with seven and nine fields drop out without stopping the
  // reading of the lines after them.
  ASSERT_EQ(dlg_.GetResiduals().size(), 4u);
  // Sorted, the values are 0.2, 0.4, 0.9 and 3.0. The average is 4.5 / 4 = 1.125. With an even
  // count the median is the upper of the two middle values, 0.9, and not their mean of 0.65.
  EXPECT_EQ(view_.statistics, (std::vector<std::string>{"0.200000", "3.000000", "1.125000", "0.900000"}));
  const auto r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "reports" / "qa_statistics.py", {ResidsPath()});
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.error;
  const std::vector<double> python = testsupport::NumbersOf(r.out);
  // The script must print its numbers in the order minimum, maximum, average, median, since they
  // are compared by position below.
  ASSERT_EQ(python.size(), 4u) << r.out;
  const RESIDUAL_STATISTICS& s = dlg_.GetStatistics();
  EXPECT_DOUBLE_EQ(s.minimum, python[0]);
  EXPECT_DOUBLE_EQ(s.maximum, python[1]);
  EXPECT_DOUBLE_EQ(s.average, python[2]);
  EXPECT_DOUBLE_EQ(s.median, python[3]);
  // Shown by max residual, descending, as texts of fixed width.
  EXPECT_EQ(Column(kQAColumnMaxResidual), (std::vector<std::string>{"  3.000", "  0.900", "  0.400", "  0.200"}));

  // Only the own row shown: the statistics follow the filter; no row shown gives zeros.
  dlg_.ToggleSelfFilter("");
  // One row of 0.9 remains, so all four figures are equal to it.
  EXPECT_EQ(view_.statistics, (std::vector<std::string>{"0.900000", "0.900000", "0.900000", "0.900000"}));
  // The filters combine: the only own row is from G96, so asking for 703 as well leaves nothing to
  // show. The statistics must cope with an empty set without dividing by its size.
  dlg_.ToggleStationFilter("703");
  EXPECT_TRUE(dlg_.GetShownRows().empty());
  EXPECT_EQ(view_.statistics, (std::vector<std::string>{"0.000000", "0.000000", "0.000000", "0.000000"}));
}

TEST_F(QualityAnalysisDlgTest, AMissingResultsFileGivesNoRowsAndZeroStatistics) {
  dlg_.Initialize();
  EXPECT_TRUE(dlg_.GetResiduals().empty());
  EXPECT_EQ(view_.statistics, (std::vector<std::string>{"0.000000", "0.000000", "0.000000", "0.000000"}));
  EXPECT_FALSE(std::filesystem::exists(ResidsPath())) << "opening writes nothing";
}

TEST_F(QualityAnalysisDlgTest, EachTrackIsGradedByItsLargestOwnResidualGivenThreeOtherRows) {
  struct Case {
    const char* what;
    std::vector<double> own;  // max residuals of the own rows
    int others;
    int16_t grade;
  };
  // The cases sit on both sides of each limit. With at least one own row and three others, 0.99 is
  // good, 1.0 and 1.5 are both medium and 1.5001 is bad. Without an own row, or with just two
  // others, no grade is given.
  const Case cases[] = {
      {"own 1.0, three others", {0.2, 1.0}, 3, OBS_FLAG_QUALITY_MEDIUM},
      {"own 1.0, two others", {1.0}, 2, OBS_FLAG_QUALITY_NONE},
      {"no own row", {}, 4, OBS_FLAG_QUALITY_NONE},
      {"own 1.5", {1.5}, 3, OBS_FLAG_QUALITY_MEDIUM},
      {"own 1.5001", {1.5001}, 3, OBS_FLAG_QUALITY_BAD},
      {"own 0.99", {0.99}, 3, OBS_FLAG_QUALITY_GOOD},
      {"own 0", {0.0}, 5, OBS_FLAG_QUALITY_GOOD},
  };
  std::string text;
  int track = 0;
  for (const Case& c : cases) {
    // The number in the track name is the index into cases, which the checking loop reads back to
    // find the expected grade.
    const std::string id = "T" + std::to_string(track++);
    // The second residual is 0.0, so m is the row's maximum. to_string writes six decimals, so
    // 1.5001 becomes 1.500100 and stays above the limit.
    for (double m : c.own) text += "1," + id + ",d,r,c," + std::to_string(m) + ",0.0,G96\r\n";
    for (int k = 0; k < c.others; ++k) text += "0," + id + ",d,r,c,0.1,0.1,703\r\n";
    // Two observations per track: each gets the grade; a stale grade bit goes, other bits stay.
    for (int k = 0; k < 2; ++k) {
      OBSERVATION_ENTRY e = reporttest::Entry(id.c_str(), reporttest::March5(1, k, 0), 18);
      // Two contradicting grade bits are set beforehand. Grading has to clear both before it sets
      // its own, or the old bits would show up in the comparison.
      e.flags = OBS_FLAG_MAG_FROM_PHOTOMETRY | OBS_FLAG_QUALITY_BAD | OBS_FLAG_QUALITY_GOOD;
      Add(e);
    }
  }
  // A track with no rows at all, and rows of a track "t0" that differs only in case.
  Add(reporttest::Entry("TX", reporttest::March5(2, 0, 0), 18));
  // Grading compares track names with their case. If this 9.0 were counted for T0, whose own
  // maximum is 1.0, that track would turn from medium to bad.
  text += "1,t0,d,r,c,9.0,9.0,G96\r\n";
  WriteResids(text);
  dlg_.Initialize();

  for (const auto& e : list_.GetEntries()) {
    const std::string id = e->trkSub;
    // With the photometry bit masked out, what remains must be exactly one grade value, so a
    // leftover grade bit makes the comparison fail.
    const int16_t grade = static_cast<int16_t>(e->flags & ~OBS_FLAG_MAG_FROM_PHOTOMETRY);
    if (id == "TX") {
      EXPECT_EQ(e->flags, OBS_FLAG_QUALITY_NONE);
      // TX has no case of its own, and std::stoi would throw on the "X" that follows its first
      // letter.
      continue;
    }
    const Case& c = cases[std::stoi(id.substr(1))];
    EXPECT_EQ(grade, c.grade) << c.what;
    EXPECT_NE(e->flags & OBS_FLAG_MAG_FROM_PHOTOMETRY, 0) << c.what;
  }
  EXPECT_EQ(list_.GetRows().size(), list_.GetEntries().size()) << "the list's table was refreshed";
}

TEST_F(QualityAnalysisDlgTest, WithoutTheListGradingIsSkippedAndDeletionsDoNothing) {
  const std::string text =
      "1,TA,d,10 20 30.12,+05 06 07.8,0.500000,0.100000,G96\r\n"
      "0,TA,d,10 20 31.00,+05 06 07.8,0.100000,0.200000,703\r\n";
  WriteResids(text);
  Add(QualityEntry("TA", "10 20 30.12", "+05 06 07.8", 155.1255, 5.10216667));
  // Had grading run, this mark would have been cleared, because the track has only one row from
  // others. Its survival shows that grading was skipped.
  list_.GetEntries()[0]->flags = OBS_FLAG_QUALITY_BAD;
  // The list is taken away before Initialize, so opening the window and both deletions all meet a
  // null list.
  host_.list = nullptr;
  dlg_.Initialize();
  EXPECT_EQ(list_.GetEntries()[0]->flags, OBS_FLAG_QUALITY_BAD);
  dlg_.DeleteObservations({0, 1});
  dlg_.DeleteTrackObservations({0});
  EXPECT_EQ(dlg_.GetShownRows().size(), 2u) << "not even the table loses a row";
  // The file is compared byte for byte, so even a rewrite that changed the number format would be
  // noticed.
  EXPECT_EQ(ReadResids(), text);
  EXPECT_EQ(list_.GetEntries().size(), 1u);
}

TEST_F(QualityAnalysisDlgTest, StationFilterIgnoresCaseAndTheFiltersAreKeptInTheirFile) {
  WriteResids(
      "1,TA,d,r1,c,0.5,0.1,G96\r\n"
      "0,TA,d,r2,c,0.1,0.2,G96\r\n"
      "0,TA,d,r3,c,0.1,0.2,703\r\n");
  dlg_.Initialize();
  EXPECT_EQ(dlg_.GetShownRows().size(), 3u);
  // Opening the window does not create the filter file. It first appears when a filter is changed.
  EXPECT_FALSE(std::filesystem::exists(env_.appData().File("qa_conf.dat")));

  dlg_.ToggleStationFilter("g96");
  EXPECT_EQ(Column(3), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_TRUE(view_.station);
  EXPECT_EQ(view_.text, "g96");
  // The file as laid out by hand: version word 0x1FFFF, self 0, station 1, the text padded with zeros.
  std::vector<uint8_t> expected(1030, 0);
  // The layout is 4 bytes of version, one byte for each of the two switches at offsets 4 and 5,
  // and 1024 bytes of text from offset 6, together 1030.
  testsupport::PutBytesAt<uint32_t>(expected, 0, 0x1FFFF);
  expected[5] = 1;
  std::memcpy(&expected[6], "g96", 3);
  EXPECT_EQ(testsupport::ReadBytes(env_.appData().File("qa_conf.dat")), expected);

  dlg_.ToggleSelfFilter("G96");
  // The station filter is still on, so the row must pass both: r1 and r2 are from G96, but only r1
  // is an own row.
  EXPECT_EQ(Column(3), (std::vector<std::string>{"r1"}));
  // Refresh takes over a new station text while both switches stay as they are, and it saves the
  // filters too.
  dlg_.Refresh("703");
  EXPECT_TRUE(dlg_.GetShownRows().empty());
  expected[4] = 1;
  // Both station texts have three characters, so overwriting these bytes leaves the zero padding
  // behind them correct.
  std::memcpy(&expected[6], "703", 3);
  EXPECT_EQ(testsupport::ReadBytes(env_.appData().File("qa_conf.dat")), expected);

  // A new window takes the filters from the file; another version word leaves the defaults.
  RecordingQualityView view2;
  CQualityAnalysisDlg again(host_);
  again.SetView(&view2);
  again.Initialize();
  EXPECT_TRUE(view2.self);
  EXPECT_TRUE(view2.station);
  EXPECT_EQ(view2.text, "703");
  EXPECT_TRUE(again.GetShownRows().empty());
  // Only the version word changes and the bytes for both switches still say on. Filters that come
  // up off can therefore only mean that the file was not accepted.
  testsupport::PutBytesAt<uint32_t>(expected, 0, 0x20000);
  testsupport::WriteBytes(env_.appData().File("qa_conf.dat"), expected);
  // This window gets no view at all, so Initialize also has to work without one.
  CQualityAnalysisDlg foreign(host_);
  foreign.Initialize();
  const int foreignSelf = foreign.GetConf().selfFilter;
  const int foreignStation = foreign.GetConf().stationFilter;
  EXPECT_EQ(foreignSelf, 0);
  EXPECT_EQ(foreignStation, 0);
  EXPECT_EQ(foreign.GetShownRows().size(), 3u);
}

TEST_F(QualityAnalysisDlgTest, DeletingARowOfAnotherStationRemovesAListEntryOnlyWithinOneArcsecondOfIt) {
  // Own observations of TA at 10 20 30.12 / +05 06 07.8 and 10 20 40.00 / +05 06 07.8.
  Add(QualityEntry("TA", "10 20 30.12", "+05 06 07.8", 155.1255, 5.10216667));
  Add(QualityEntry("TA", "10 20 40.00", "+05 06 07.8", 155.1666667, 5.10216667));
  WriteResids(
      "1,TA,2024 03 5.04167,10 20 30.12,+05 06 07.8,0.250000,0.400000,G96\r\n"
      "1,TA,2024 03 5.05167,10 20 40.00,+05 06 07.8,0.350000,0.100000,G96\r\n"
      "0,TA,2024 03 1.38496,11 00 00.00,+06 00 00.0,1.500000,0.750000,703\r\n"
      "0,TA,2024 03 5.05200,10 20 40.05,+05 06 08.0,2.500000,0.750000,691\r\n");
  // Deletions take positions in the shown rows, which are sorted by residual and not in file
  // order. The tests therefore look a row up by its RA text just before deleting it.
  dlg_.Initialize();

  // Far from every own observation: the row goes, the list keeps both.
  dlg_.DeleteObservations({ShownRowWithRA("11 00 00.00")});
  EXPECT_EQ(list_.GetEntries().size(), 2u);
  EXPECT_EQ(dlg_.GetShownRows().size(), 3u);
  // The file is rewritten in its original line order. In table order the row of 2.5 would have
  // come first.
  EXPECT_EQ(ReadResids(),
            "1,TA,2024 03 5.04167,10 20 30.12,+05 06 07.8,0.250000,0.400000,G96\r\n"
            "1,TA,2024 03 5.05167,10 20 40.00,+05 06 07.8,0.350000,0.100000,G96\r\n"
            "0,TA,2024 03 5.05200,10 20 40.05,+05 06 08.0,2.500000,0.750000,691\r\n");

  // 0.75" and 0.2" from the second own observation: that one goes with the row.
  dlg_.DeleteObservations({ShownRowWithRA("10 20 40.05")});
  // An RA difference of 0.05 s is 0.05 * 15 = 0.75" before the small cos(Dec) factor, and Dec
  // differs by 0.2", so the distance is under 1". The other own observation is almost 10 s of RA
  // away and stays.
  ASSERT_EQ(list_.GetEntries().size(), 1u);
  EXPECT_STREQ(list_.GetEntries()[0]->raText, "10 20 30.12");
  EXPECT_EQ(list_.GetRows().size(), 1u) << "the list's table was refreshed";
  // Only the selected row leaves the file. The own row at 10 20 40.00 remains although its list
  // entry has just been removed.
  EXPECT_EQ(ReadResids(),
            "1,TA,2024 03 5.04167,10 20 30.12,+05 06 07.8,0.250000,0.400000,G96\r\n"
            "1,TA,2024 03 5.05167,10 20 40.00,+05 06 07.8,0.350000,0.100000,G96\r\n");
  // Index 1 is the maximum. It falls from 2.5 to 0.4, so the statistics are computed again after a
  // deletion.
  EXPECT_EQ(view_.statistics[1], "0.400000");
}

TEST_F(QualityAnalysisDlgTest, DeletingOwnRowsRemovesEveryRowOfThatPositionInAnyCase) {
  Add(QualityEntry("TA", "10 20 30.12", "+05 06 07.8", 155.1255, 5.10216667));
  Add(QualityEntry("TB", "10 20 30.12", "+05 06 07.8", 155.1255, 5.10216667));
  WriteResids(
      "1,TA,2024 03 5.04167,10 20 30.12,+05 06 07.8,0.250000,0.400000,G96\r\n"
      "0,ta,2024 03 6.00000,10 20 30.12,+05 06 07.8,0.100000,0.100000,703\r\n"
      "1,TB,2024 03 5.04167,10 20 30.12,+05 06 07.8,0.900000,0.400000,G96\r\n");
  dlg_.Initialize();
  dlg_.DeleteObservations({ShownRowWithRA("10 20 30.12")});  // the first row by max residual: TB's
  // TA has an observation at the very same position and keeps it, so a list entry must match in
  // track as well as in position.
  EXPECT_EQ(ListTracks(), std::vector<std::string>{"TA"});
  EXPECT_EQ(Column(kQAColumnTrkID), (std::vector<std::string>{"TA", "ta"}));

  // Both rows are selected, but deleting the first already removes the second. The positions must
  // not be applied to a table that shrinks while the deletion runs.
  dlg_.DeleteObservations({0, 1});  // TA's own row takes the "ta" one with it
  EXPECT_TRUE(list_.GetEntries().empty());
  EXPECT_TRUE(dlg_.GetShownRows().empty());
  // When the last row goes, the file is left behind empty and is not deleted.
  EXPECT_EQ(ReadResids(), "");
}

TEST_F(QualityAnalysisDlgTest, DeletingATrackRemovesItsRowsInAnyCaseAndOnlyItsExactListEntries) {
  Add(QualityEntry("TA", "10 20 30.12", "+05 06 07.8", 155.1255, 5.10216667));
  Add(QualityEntry("TA", "10 20 40.00", "+05 06 07.8", 155.1666667, 5.10216667));
  Add(QualityEntry("ta", "10 20 40.00", "+05 06 07.8", 155.1666667, 5.10216667));
  Add(QualityEntry("TB", "10 20 40.00", "+05 06 07.8", 155.1666667, 5.10216667));
  WriteResids(
      "1,TA,d,10 20 30.12,+05 06 07.8,0.250000,0.400000,G96\r\n"
      "0,ta,d,11 00 00.00,+06 00 00.0,1.500000,0.750000,703\r\n"
      "1,TB,d,10 20 40.00,+05 06 07.8,0.100000,0.100000,G96\r\n");
  dlg_.Initialize();
  dlg_.DeleteTrackObservations({});
  // An empty selection has no first row to take a track name from, so it must end the call before
  // anything is touched.
  EXPECT_EQ(list_.GetEntries().size(), 4u) << "no row selected: nothing";
  // Rows 1 and 2 by max residual are TA (0.400) and TB; the first selected one names the track.
  dlg_.DeleteTrackObservations({2, 1});
  // By residual the rows are ta (1.5), TA (0.4) and TB (0.1). The selection was passed as 2, 1,
  // yet TA was deleted, so the topmost selected row decides and not the first one passed. The list
  // entry "ta" stays because list entries are matched with their case.
  EXPECT_EQ(ListTracks(), (std::vector<std::string>{"TB", "ta"})) << "in the refreshed list's order";
  EXPECT_EQ(ReadResids(), "1,TB,d,10 20 40.00,+05 06 07.8,0.100000,0.100000,G96\r\n");
  EXPECT_EQ(Column(kQAColumnTrkID), std::vector<std::string>{"TB"});
}

TEST_F(QualityAnalysisDlgTest, CopyToCsvWritesTheWholeResultsFileUnderTheChosenNameEndingInCsv) {
  // The third line has six fields and is no valid row. It must still reach the copy, which shows
  // that the file itself is copied and not the parsed rows.
  const std::string text = "1,TA,d,r1,c,0.5,0.1,G96\r\n0,TA,d,r2,c,0.1,0.2,703\r\n0,TA,d,r,c,1\r\n";
  WriteResids(text);
  dlg_.Initialize();
  dlg_.ToggleSelfFilter("");
  testsupport::TempDir dir;

  dlg_.CopyToCSV();  // cancelled
  // Cancelling leaves the view button untouched, neither enabled nor disabled.
  EXPECT_FALSE(view_.viewCsvEnabled.has_value());
  EXPECT_EQ(dlg_.GetCsvPath(), "");
  // No copy has been made yet, so there is no path and nothing may be opened.
  dlg_.ViewCSV();
  EXPECT_TRUE(view_.opened.empty());

  view_.csvChoice = (dir / "x.txt").string();
  dlg_.CopyToCSV();
  // The chosen extension is replaced and not added to: x.txt becomes x.csv, not x.txt.csv.
  EXPECT_EQ(dlg_.GetCsvPath(), (dir / "x.csv").string());
  EXPECT_EQ(testsupport::ReadBinaryFile(dir / "x.csv"), text) << "every line, filters not applied";
  EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
  EXPECT_EQ(view_.viewCsvEnabled, true);
  dlg_.ViewCSV();
  EXPECT_EQ(view_.opened, std::vector<std::string>{(dir / "x.csv").string()});

  // The folder does not exist, so the copy fails. The path of the earlier successful copy must be
  // dropped and the button disabled, or ViewCSV would open the old file.
  view_.csvChoice = (dir / "missing" / "y.csv").string();
  dlg_.CopyToCSV();
  EXPECT_EQ(view_.viewCsvEnabled, false);
  EXPECT_EQ(dlg_.GetCsvPath(), "");
}

TEST_F(QualityAnalysisDlgTest, HeaderClicksSortByTheCellTexts) {
  WriteResids(
      "1,TB,d,r1,c,12.5,0.1,G96\r\n"
      "0,TA,d,r2,c,3.25,0.2,703\r\n"
      "0,TC,d,r3,c,0.5,0.2,691\r\n");
  dlg_.Initialize();
  EXPECT_EQ(dlg_.GetSortColumn(), kQAColumnMaxResidual);
  EXPECT_FALSE(dlg_.IsSortAscending());
  // Sorting compares texts, and the padding makes that agree with the numbers: a space sorts
  // before a digit, so " 12.500" ranks above "  3.250". Unpadded, "12.5" would rank below "3.25".
  EXPECT_EQ(Column(kQAColumnMaxResidual), (std::vector<std::string>{" 12.500", "  3.250", "  0.500"}));
  // A click on a new column starts ascending, and a second click on the same column turns the
  // order round.
  dlg_.SortByColumn(kQAColumnTrkID);
  EXPECT_EQ(Column(kQAColumnTrkID), (std::vector<std::string>{"TA", "TB", "TC"}));
  dlg_.SortByColumn(kQAColumnTrkID);
  EXPECT_EQ(Column(kQAColumnTrkID), (std::vector<std::string>{"TC", "TB", "TA"}));
  dlg_.SortByColumn(8);
  // Stations are compared as characters, so codes that begin with a digit come before those that
  // begin with a letter.
  EXPECT_EQ(Column(8), (std::vector<std::string>{"691", "703", "G96"}));
  dlg_.ToggleSelfFilter("");
  // Two toggles leave the filter off again but refill the table twice, and neither refill may fall
  // back to the starting sort.
  dlg_.ToggleSelfFilter("");
  EXPECT_EQ(Column(8), (std::vector<std::string>{"691", "703", "G96"})) << "a refill keeps the sort";
}

}  // namespace
