// The ADES PSV report against a report written by hand, its header variants and the field rules
// of its rows.
#include "reports/ades_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/file_utils.h"
#include "core/message_box.h"
#include "report_fixtures.h"
#include "reports/report_text_utils.h"
#include "support/recording_message_box.h"

namespace {

using reporttest::Entry;
using reporttest::March5;

// Two sightings of one unnumbered object and one of a numbered object. The numbered entry is the
// earliest but is passed last, so the report has to reorder the list.
ObservationList ThreeEntries() {
  OBSERVATION_ENTRY a1 = Entry("TR0001", March5(1, 0, 0), 18.5);
  OBSERVATION_ENTRY a2 = Entry("TR0001", March5(1, 10, 0), 18.7);
  a2.ra = 155.129371;
  a2.dec = 5.1025278;
  OBSERVATION_ENTRY b = Entry("", March5(0, 30, 0), 17.9);
  std::strcpy(b.permID, "433");
  b.ra = 46.0233333;
  b.dec = -12.5049;
  b.known = 1;
  // Frames 0 to 2 make a stack of three, which the report shows as 90 seconds of exposure and the
  // note K.
  b.frameFirst = 0;
  b.frameLast = 2;
  b.flags = OBS_FLAG_NEVER_REPORT_MAG;
  // Gives this row a different catalogue name, Gaia3E, from the Gaia2 of the other two.
  b.catalogCode = 104;
  return reporttest::ListOf({a1, a2, b});
}

// The part of the report above the column names, for the observatory and people in the shared
// setup. Comparison is exact, so the CRLF endings and the order of the blocks matter. No station
// name appears, as in the status 0 case further down.
const char* const kReportHeader =
    "# version=2022\r\n"
    "# observatory\r\n"
    "! mpcCode K12\r\n"
    "# submitter\r\n"
    "! name Anna Longname-Observer\r\n"
    "# observers\r\n"
    "! name Anna Longname-Observer\r\n"
    "! name Bert Second-Observer\r\n"
    "# measurers\r\n"
    "! name Bert Second-Observer\r\n"
    "# telescope\r\n"
    "! design reflector\r\n"
    "! aperture 0.35\r\n"
    "! fRatio 2.2\r\n"
    "! detector CCD\r\n"
    "# software\r\n"
    "! astrometry Norvex 13.8.9\r\n"
    "! photometry Norvex 13.8.9\r\n";

TEST(ADESReport, MatchesTheHandWrittenReport) {
  ObservationList list = ThreeEntries();
  // The coordinates show the normal precision of five decimals: 155.129371 becomes 155.12937 and
  // 5.1025278 becomes +5.10253. The row without a magnitude leaves mag, rmsMag, band, photCat and
  // photAp blank and gets a remark instead.
  const std::string expected =
      std::string(kReportHeader) +
      "permID |provID     |trkSub  |mode|stn |obsTime                |ra         |dec        |rmsRA|rmsDec|rmsFit|astCat  |mag  |rmsMag|band|photCat |photAp|logSNR|exp |notes|remarks\r\n"
      "    433|           |        | CCD|K12 |2024-03-05T00:30:00Z   |46.02333   |-12.50490  |0.25 |0.30  |0.12  |  Gaia3E|     |      |    |        |      |1.30  |  90|    K|no magnitude\r\n"
      "       |           |  TR0001| CCD|K12 |2024-03-05T01:00:00Z   |155.12550  |+5.10217   |0.25 |0.30  |0.12  |   Gaia2|18.5 |0.08  |  Vj|   Gaia2| 4.5  |1.30  |  30|     |\r\n"
      "       |           |  TR0001| CCD|K12 |2024-03-05T01:10:00Z   |155.12937  |+5.10253   |0.25 |0.30  |0.12  |   Gaia2|18.7 |0.08  |  Vj|   Gaia2| 4.5  |1.30  |  30|     |\r\n";
  EXPECT_EQ(FormatADESReport(list, reporttest::Setup()), expected);
  // FormatADESReport sorts the caller's own list, so an index taken before the call may point at
  // another entry afterwards.
  EXPECT_STREQ(list[0]->permID, "433");  // the list keeps the report's order
}

// Five location columns come between stn and obsTime when the site is roving. Longitude is signed
// here, -10.5000, whereas the fixed-site comment in the next test writes the same place as 349 30
// 0.0 E, since 360 - 10.5 = 349.5.
TEST(ADESReport, RovingSitesCarryTheirLocationOnEveryRow) {
  REPORT_SETUP setup = reporttest::Setup();
  std::strcpy(setup.observatory.mpc_code, "247");
  setup.observatory.observatory_status = 3;
  // The detector type is cut to three letters, CMO, in both the header and the mode column.
  setup.observatory.camera_type = OBS_CAMERA_CMOS;
  ObservationList list = reporttest::ListOf({Entry("TR0001", March5(1, 0, 0), 18.5)});
  const std::string report = FormatADESReport(list, setup);
  EXPECT_NE(report.find("! mpcCode 247\r\n! name Hilltop Station\r\n# submitter\r\n"), std::string::npos);
  EXPECT_NE(report.find("! detector CMO\r\n"), std::string::npos);
  EXPECT_NE(report.find("|mode|stn |sys  |ctr|pos1     |pos2    |pos3   |obsTime                |"),
            std::string::npos);
  EXPECT_NE(report.find("       |           |  TR0001| CMO|247 |WGS84|399|-10.5000 |+45.2500|+123.7 |"
                        "2024-03-05T01:00:00Z   |"),
            std::string::npos);
}

// Each expected block is searched for as one unbroken piece, so where it runs up to the submitter
// line it also proves that nothing else comes between. Altitude is rounded to whole metres in the
// comment line, 124m, while the roving columns give +123.7.
TEST(ADESReport, ObservatoryBlockFollowsTheStatus) {
  const struct {
    int status;
    const char* block;
  } cases[] = {
      {0, "# observatory\r\n! mpcCode K12\r\n# submitter\r\n"},
      {1, "# observatory\r\n! mpcCode K12\r\n! name Hilltop Station\r\n# comment\r\n"
          "! line Long. 349 30 0.0 E, Lat. 45 15 0.0 N, Alt. 124m, Google Earth\r\n# submitter\r\n"},
      {2, "! name Hilltop Station\r\n# comment\r\n"},
      {3, "! mpcCode K12\r\n! name Hilltop Station\r\n# submitter\r\n"},
  };
  for (const auto& c : cases) {
    REPORT_SETUP setup = reporttest::Setup();
    setup.observatory.observatory_status = c.status;
    // The header does not depend on entries, so an empty list is enough.
    ObservationList list;
    EXPECT_NE(FormatADESReport(list, setup).find(c.block), std::string::npos) << c.status;
  }
}

// The fields of row `row` (from 0) by column name, untrimmed.
std::map<std::string, std::string> RowFields(const std::string& report, size_t row) {
  const std::vector<std::string> lines = SplitTextLines(report);
  // Comment and keyword lines start with # or !; the first line that does not holds the column
  // names.
  size_t header = 0;
  while (header < lines.size() && (lines[header][0] == '#' || lines[header][0] == '!')) ++header;
  auto split = [](std::string line) {
    // Without this the last column would keep the carriage return and an empty remark would not
    // compare equal to "".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
      parts.push_back(line.substr(start, bar - start));
    }
    // The text after the last bar is a field too, even when empty, so a row with no remark still
    // has a remarks entry.
    parts.push_back(line.substr(start));
    return parts;
  };
  const std::vector<std::string> names = split(lines.at(header));
  // A row that is not there makes at() throw, which fails the test instead of reading past the
  // lines.
  const std::vector<std::string> values = split(lines.at(header + 1 + row));
  std::map<std::string, std::string> fields;
  // Names are trimmed so they can be looked up, but values keep their blanks because the padding
  // is part of what is tested.
  for (size_t i = 0; i < names.size() && i < values.size(); ++i) fields[std::string(TrimmedView(names[i]))] = values[i];
  return fields;
}

TEST(ADESReport, RowFieldsFollowTheirRules) {
  // Each case changes one entry or the observatory and names the single column to check. The
  // functions capture nothing, so they convert to plain pointers.
  struct Case {
    const char* what;
    void (*change)(OBSERVATION_ENTRY&, OBSERVATORY_INFO&);
    const char* column;
    // The exact field with its padding. An snr of 0.5 has a negative logarithm and is reported as
    // 0.00, while 100 gives 2.00. Apertures of 0 and 1000 both fall back to 2.0. Rounding has to
    // carry into the minute: 01:00:59.96 with one decimal becomes 01:01:00.0, not a sixtieth
    // second. A half rounds up, so 7.125 seconds gives 07.13.
    const char* text;
  } cases[] = {
      {"rms below 0.02", [](auto& e, auto&) { e.rmsRA = 0.015; }, "rmsRA", "0.01 "},
      {"rms of 0.02", [](auto& e, auto&) { e.rmsDec = 0.02; }, "rmsDec", "0.02  "},
      {"rmsMag below 0.02", [](auto& e, auto&) { e.rmsMag = 0.015; }, "rmsMag", "0.01  "},
      {"weak signal", [](auto& e, auto&) { e.snr = 0.5; }, "logSNR", "0.00  "},
      {"snr 100", [](auto& e, auto&) { e.snr = 100; }, "logSNR", "2.00  "},
      {"three stacked frames of 30 s", [](auto& e, auto&) { e.frameLast = 2; }, "exp", "  90"},
      {"stack note", [](auto& e, auto&) { e.frameLast = 2; }, "notes", "    K"},
      {"half a second", [](auto& e, auto&) { e.exposureFirst = e.exposureLast = 0.5; }, "exp", " 0.5"},
      {"no aperture", [](auto& e, auto&) { e.photAp = 0; }, "photAp", " 2.0  "},
      {"aperture of 1000", [](auto& e, auto&) { e.photAp = 1000; }, "photAp", " 2.0  "},
      {"high magnitude precision", [](auto& e, auto& o) { e.mag = 18.534; o.magnitude_precision = 1; }, "mag", "18.53"},
      {"dec -0.5 in high precision", [](auto& e, auto& o) { e.dec = -0.5; o.position_precision = 1; }, "dec", "-0.500000  "},
      {"dec +0.5 in high precision", [](auto& e, auto& o) { e.dec = 0.5; o.position_precision = 1; }, "dec", "+0.500000  "},
      {"ra in high precision", [](auto& e, auto& o) { e.ra = 7.25; o.position_precision = 1; }, "ra", "7.250000   "},
      {"seconds near a whole minute", [](auto& e, auto& o) { e.timeFirst = e.timeLast = March5(1, 0, 59) + 0.96; o.date_obs_precision = 1; }, "obsTime", "2024-03-05T01:01:00.0Z "},
      {"hundredths", [](auto& e, auto& o) { e.timeFirst = e.timeLast = March5(1, 0, 7) + 0.125; o.date_obs_precision = 2; }, "obsTime", "2024-03-05T01:00:07.13Z"},
      {"rms time", [](auto&, auto& o) { o.enable_rms_time = true; o.rms_time = 0.5; }, "rmsTime", "0.500  "},
      {"uncertain time", [](auto&, auto& o) { o.enable_unc_time = true; o.unc_time = 1.25; }, "uncTime", "1.250  "},
      {"Sloan r band", [](auto& e, auto&) { e.bandCode = 105; }, "band", "  Sr"},
      {"wide designations", [](auto& e, auto&) { std::strcpy(e.permID, "12345678"); }, "permID", "    12345678"},
      {"a magnitude: no remark", [](auto&, auto&) {}, "remarks", ""},
      {"no magnitude", [](auto& e, auto&) { e.flags = OBS_FLAG_NEVER_REPORT_MAG; }, "remarks", "no magnitude"},
      {"no magnitude, stacked", [](auto& e, auto&) { e.flags = OBS_FLAG_NEVER_REPORT_MAG; e.frameLast = 2; }, "notes", "    K"},
      {"no magnitude: blank", [](auto& e, auto&) { e.flags = OBS_FLAG_NEVER_REPORT_MAG; }, "mag", "     "},
      // A magnitude the report parameters leave out was measured: it gets no remark.
      {"faint flux left out", [](auto& e, auto&) { e.flags = OBS_FLAG_MAG_FROM_PHOTOMETRY; e.flux = 1; }, "remarks", ""},
  };
  for (const Case& c : cases) {
    // A fresh setup for every case, so that a change to the observatory cannot leak into the next
    // one.
    REPORT_SETUP setup = reporttest::Setup();
    OBSERVATION_ENTRY e = Entry("TR0001", March5(1, 0, 0), 18.5);
    c.change(e, setup.observatory);
    // Must follow the change, because the rule is derived from the observatory settings as they
    // now stand.
    setup.timeRule = MidExposureRuleOf(setup.observatory, 1);
    ObservationList list = reporttest::ListOf({e});
    const auto fields = RowFields(FormatADESReport(list, setup), 0);
    // Columns such as rmsTime exist only when switched on; checking first gives a named failure
    // instead of an exception from at().
    ASSERT_TRUE(fields.count(c.column)) << c.what;
    EXPECT_EQ(fields.at(c.column), c.text) << c.what;
  }
}

// Widths and optional columns are settled once for the whole list, so a single entry can alter the
// rows of the others.
TEST(ADESReport, OneEntryDecidesTheColumnsOfTheWholeReport) {
  const REPORT_SETUP setup = reporttest::Setup();
  OBSERVATION_ENTRY wide = Entry("TR0002", March5(2, 0, 0), 18);
  // Too long for the usual 11 characters, so provID widens to 15, and permID with it from 7 to 12,
  // also in the row of TR0001.
  std::strcpy(wide.provID, "2024 AB123456");  // 13 characters
  ObservationList list = reporttest::ListOf({Entry("TR0001", March5(1, 0, 0), 18.5), wide});
  std::string report = FormatADESReport(list, setup);
  EXPECT_NE(report.find("\r\npermID      |provID         |trkSub  |mode|stn |"), std::string::npos);
  EXPECT_NE(report.find("\r\n            |               |  TR0001| CCD|K12 |"), std::string::npos);

  OBSERVATION_ENTRY unfitted = Entry("TR0002", March5(2, 0, 0), 18);
  // One entry without an astrometric fit removes the rms columns from every row, even though the
  // other entry has values for them.
  unfitted.astrometryCount = 0;
  list = reporttest::ListOf({Entry("TR0001", March5(1, 0, 0), 18.5), unfitted});
  report = FormatADESReport(list, setup);
  EXPECT_EQ(report.find("rmsRA"), std::string::npos);
  EXPECT_NE(report.find("|ra         |dec        |astCat  |mag  |"), std::string::npos);
  EXPECT_EQ(RowFields(report, 0).count("rmsFit"), 0u);

  // An empty list still names the astrometric rms columns.
  ObservationList empty;
  EXPECT_NE(FormatADESReport(empty, setup).find("|rmsRA|rmsDec|rmsFit|"), std::string::npos);
}

// Takes the whole path: the report is built from the stored settings, written to the working file
// and handed to the window opener, which is replaced here by a recorder.
TEST(ADESReportFile, WritesTheWorkingReportAndShowsIt) {
  reporttest::ControllerEnvironment env;
  int format = 0;
  std::string shown;
  SetReportWindowOpener([&](int f, const std::string& path) {
    format = f;
    shown = path;
    return true;
  });
  ObservationList list = ThreeEntries();
  ASSERT_TRUE(WriteADESReport(env.reportHost(), list));
  EXPECT_EQ(format, 200);
  // The opener receives the full path inside the application data folder, and the test reads the
  // file back from there.
  EXPECT_EQ(shown, env.appData().File("observations_ades.txt"));
  std::string text;
  ASSERT_TRUE(ReadTextFile(shown, text));
  // rfind with position 0 tests whether the text starts with this prefix. The rows are left to the
  // formatting tests above.
  EXPECT_EQ(text.rfind("# version=2022\r\n# observatory\r\n! mpcCode K12\r\n# submitter\r\n! name A. N. Observer\r\n", 0), 0u);
}

// Each failure has to return false, show exactly one message and leave the window closed.
TEST(ADESReportFile, FailuresShowTheirMessageAndNoWindow) {
  const std::string noProfile = "Please specify Observatory information.\r\nGo to Settings->Observatory";
  const std::string noFile = "Could not open 'observations_ades.txt' for writing";
  const struct {
    bool profile;
    bool blocked;
    std::string message;
  } cases[] = {{false, false, noProfile}, {true, true, noFile}};
  for (const auto& c : cases) {
    reporttest::ControllerEnvironment env(c.profile);
    // A directory with the report's name makes opening the file for writing fail without touching
    // permissions.
    if (c.blocked) std::filesystem::create_directory(env.appData().File("observations_ades.txt"));
    bool opened = false;
    // The assignment both records the call and returns true, so an unwanted window would show up
    // in the check below.
    SetReportWindowOpener([&](int, const std::string&) { return opened = true; });
    // Has to exist before the call, so that the alert is recorded.
    testsupport::RecordingMessageBox box;
    ObservationList list = ThreeEntries();
    EXPECT_FALSE(WriteADESReport(env.reportHost(), list)) << c.message;
    EXPECT_FALSE(opened);
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Alerts()[0].request.text, c.message);
  }
}

}  // namespace
