// The MPC 1992 report against report files written by hand, the single-line writer, the
// magnitude-omission rule, the wrapped name lines and the writer's failures.
#include "reports/mpc1992_report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/file_utils.h"
#include "core/message_box.h"
#include "report_fixtures.h"
#include "reports/report_header_texts.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

using reporttest::Entry;
using reporttest::March5;

// Two entries of a temporary track added before a stacked observation of (433) whose magnitude
// is never reported and whose catalogue differs.
ObservationList ThreeMpcEntries() {
  // The magnitudes 18.5 and 18.7 of the shared track TR0001 have their middle at 18.6, so each
  // deviates by 0.1.
  OBSERVATION_ENTRY a1 = Entry("TR0001", March5(1, 0, 0), 18.5);
  OBSERVATION_ENTRY a2 = Entry("TR0001", March5(1, 10, 0), 18.7);
  // The position columns are printed from these texts, so changing the strings is enough to move
  // a2 in the report.
  std::strcpy(a2.raText, "10 20 31.05");
  std::strcpy(a2.decText, "+05 06 09.1");
  OBSERVATION_ENTRY b = Entry("", March5(0, 30, 0), 17.9);
  std::strcpy(b.permID, "433");
  std::strcpy(b.raText, "03 04 05.60");
  std::strcpy(b.decText, "-12 30 17.6");
  b.known = 1;
  // Frames 0 to 2 make this a stacked observation, which shows as the note K where the other lines
  // have C.
  b.frameFirst = 0;
  b.frameLast = 2;
  // The flag leaves the magnitude column blank although the entry carries 17.9.
  b.flags = OBS_FLAG_NEVER_REPORT_MAG;
  b.catalogCode = 104;
  return reporttest::ListOf({a1, a2, b});
}

TEST(MPC1992Report, MatchesTheHandWrittenReport) {
  REPORT_SETUP setup = reporttest::Setup();
  // Double blanks and an empty item between commas test the clean-up. The first three names fit on
  // one OBS line; the fourth would make it too long and moves whole to a second one.
  setup.observerNames =
      "Anna Longname-Observer,  Bert Second-Observer,,Carl Third-Observer, Dora Fourth-Observer";
  std::strcpy(setup.parameters.email_ac2, "ack@example.org");
  ObservationList list = ThreeMpcEntries();
  // The entry added last comes first because 00:30 is earlier than 01:00. Times are fractions of
  // the day: 00:30 gives .02083, 01:00 gives .04167 and 01:10 gives .04861. The AC2 line appears
  // because its address was set above; the other expected reports have none. NET names the
  // catalogue of the two TR0001 entries, not that of the entry printed first.
  const std::string expected =
      "COD K12\r\n"
      "CON Anna Longname-Observer\r\n"
      "OBS Anna Longname-Observer, Bert Second-Observer, Carl Third-Observer\r\n"
      "OBS Dora Fourth-Observer\r\n"
      "MEA Bert Second-Observer\r\n"
      "TEL 0.35-m f/2.2 reflector + CCD\r\n"
      "NUM 3\r\n"
      "ACK MPCReport file updated 2024.03.06 07:08:09\r\n"
      "NET Gaia DR2\r\n"
      "AC2 ack@example.org\r\n"
      "00433        KC2024 03 05.02083 03 04 05.60 -12 30 17.6                      K12\r\n"
      "     TR0001   C2024 03 05.04167 10 20 30.12 +05 06 07.8          18.5 V      K12\r\n"
      "     TR0001   C2024 03 05.04861 10 20 31.05 +05 06 09.1          18.7 V      K12\r\n"
      "----- end -----\r\n";
  EXPECT_EQ(FormatMPC1992Report(list, REPORT_SELECT_ALL, false, setup), expected);
  // The list keeps the report's order.
  EXPECT_STREQ(list[0]->permID, "433");
  // Index 1 is the 18.5 entry after sorting, 0.1 away from 18.6. The small tolerance allows for
  // binary rounding of the decimal magnitudes.
  EXPECT_NEAR(list[1]->magDeviation, 0.1, 1e-12);
}

// Each precision switch adds one digit, so the day becomes 05.041667, the seconds 30.120 and
// 07.80, and the magnitude 18.50. The columns then touch without blanks between them, which keeps
// the line at its fixed width.
TEST(MPC1992Report, RovingObserversGetTheSecondLineInHighPrecision) {
  REPORT_SETUP setup = reporttest::Setup();
  OBSERVATORY_INFO& o = setup.observatory;
  std::strcpy(o.mpc_code, "247");
  o.observatory_status = 3;
  o.camera_type = OBS_CAMERA_CMOS;
  o.position_precision = 1;
  o.magnitude_precision = 1;
  o.date_obs_precision = 1;
  // The setup holds the time rule apart from the observatory, so it is derived again once the
  // observatory fields have changed.
  setup.timeRule = MidExposureRuleOf(o, 1);
  ObservationList list = reporttest::ListOf({Entry("TR0001", March5(1, 0, 0), 18.5)});
  // The note V marks the observation and v its second line, which holds the observer's longitude,
  // latitude and height. NUM stays 1, since it counts observations and not lines.
  const std::string expected =
      "COD 247\r\n"
      "CON Anna Longname-Observer\r\n"
      "OBS Anna Longname-Observer, Bert Second-Observer\r\n"
      "MEA Bert Second-Observer\r\n"
      "TEL 0.35-m f/2.2 reflector + CMO\r\n"
      "NUM 1\r\n"
      "ACK MPCReport file updated 2024.03.06 07:08:09\r\n"
      "NET Gaia DR2\r\n"
      "     TR0001   V2024 03 05.04166710 20 30.120+05 06 07.80         18.50V      247\r\n"
      "     TR0001   v2024 03 05.0416671 349.5000   +45.2500     123                247\r\n"
      "----- end -----\r\n";
  EXPECT_EQ(FormatMPC1992Report(list, REPORT_SELECT_ALL, false, setup), expected);
}

// Status 1 adds the COM lines with position, address and site name. The coordinates are split into
// degrees, minutes and seconds: 349.5 becomes 349 30 0.0 and 45.25 becomes 45 15 0.0.
TEST(MPC1992Report, SitesApplyingForACodeDescribeThemselvesInComments) {
  REPORT_SETUP setup = reporttest::Setup();
  std::strcpy(setup.observatory.mpc_code, "XXX");
  setup.observatory.observatory_status = 1;
  ObservationList list = reporttest::ListOf({Entry("TR0001", March5(1, 0, 0), 18.5)});
  // The height reads 124 here and 123 in the roving observer's second line, from the same setup;
  // both values are expected, so neither text can be copied from the other.
  const std::string expected =
      "COD XXX\r\n"
      "CON Anna Longname-Observer\r\n"
      "OBS Anna Longname-Observer, Bert Second-Observer\r\n"
      "MEA Bert Second-Observer\r\n"
      "COM Long. 349 30 0.0 E, Lat. 45 15 0.0 N, Alt. 124m, Google Earth\r\n"
      "COM ObsAddr=<PUT MAILING ADDRESS HERE>\r\n"
      "COM ObsName=Hilltop Station\r\n"
      "TEL 0.35-m f/2.2 reflector + CCD\r\n"
      "NUM 1\r\n"
      "ACK MPCReport file updated 2024.03.06 07:08:09\r\n"
      "NET Gaia DR2\r\n"
      "     TR0001   C2024 03 05.04167 10 20 30.12 +05 06 07.8          18.5 V      XXX\r\n"
      "----- end -----\r\n";
  EXPECT_EQ(FormatMPC1992Report(list, REPORT_SELECT_ALL, false, setup), expected);
}

TEST(MPC1992Report, SelectionAndTemporaryDesignations) {
  const REPORT_SETUP setup = reporttest::Setup();
  const std::string known = "00433        KC2024 03 05.02083 03 04 05.60 -12 30 17.6                      K12\r\n";
  // With temporary designations only, the number 433 is left out. This entry has no track id
  // either, so all 12 designation columns are blank.
  const std::string knownTemporary =
      "             KC2024 03 05.02083 03 04 05.60 -12 30 17.6                      K12\r\n";
  const std::string firstUnknown =
      "     TR0001   C2024 03 05.04167 10 20 30.12 +05 06 07.8          18.5 V      K12\r\n";
  struct Case {
    int selection;
    bool temporaryOnly;
    const char* num;
    std::string firstLine;
    size_t lines;
  } cases[] = {
      {REPORT_SELECT_KNOWN, false, "NUM 1", known, 1},
      {REPORT_SELECT_KNOWN, true, "NUM 1", knownTemporary, 1},
      {REPORT_SELECT_UNKNOWN, false, "NUM 2", firstUnknown, 2},
  };
  for (const Case& c : cases) {
    // Formatting reorders the list it is given, so each row starts from a fresh one.
    ObservationList list = ThreeMpcEntries();
    const std::string report = FormatMPC1992Report(list, c.selection, c.temporaryOnly, setup);
    EXPECT_NE(report.find(std::string(c.num) + "\r\n"), std::string::npos) << c.selection;
    // The observation lines begin right behind the NET line, the last header line in these
    // reports.
    const size_t body = report.find("NET Gaia DR2\r\n") + std::strlen("NET Gaia DR2\r\n");
    EXPECT_EQ(report.substr(body, c.firstLine.size()), c.firstLine) << c.selection;
    // A line takes 82 bytes, 80 columns and the line end. Comparing the whole remaining size shows
    // that no other observation line was written, which the check of the first line cannot tell.
    EXPECT_EQ(report.size() - body, c.lines * 82 + std::strlen("----- end -----\r\n")) << c.selection;
  }

  // No known entry at all: the count 0 and no observation line.
  ObservationList unknownOnly = reporttest::ListOf({Entry("TR0001", March5(1, 0, 0), 18.5)});
  const std::string report = FormatMPC1992Report(unknownOnly, REPORT_SELECT_KNOWN, false, setup);
  EXPECT_NE(report.find("NUM 0\r\nACK"), std::string::npos);
  // The catalogue still comes from the entry in the list, although the selection prints none of
  // them. Just a list without entries falls back to the selected catalogue, as the next test
  // shows.
  EXPECT_NE(report.find("NET Gaia DR2\r\n----- end -----\r\n"), std::string::npos);
}

// With no entry to take a catalogue from, NET shows the one selected in the setup, UCAC4 instead
// of the Gaia DR2 of the other reports.
TEST(MPC1992Report, AnEmptyListNamesTheSelectedCatalogue) {
  ObservationList list;
  const std::string report = FormatMPC1992Report(list, REPORT_SELECT_ALL, false, reporttest::Setup());
  EXPECT_NE(report.find("NUM 0\r\n"), std::string::npos);
  EXPECT_NE(report.find("NET UCAC4\r\n----- end -----\r\n"), std::string::npos);
}

TEST(MPC1992Report, TheSingleLineWriterTakesTheCallersStationAndDesignation) {
  REPORT_SETUP setup = reporttest::Setup();
  // Status 2 makes the entry lines use the roving code 247 in place of the observatory's own K12,
  // which status 0 brings back below.
  setup.observatory.observatory_status = 2;
  const LINE80_STATION station = EntryLineStation(setup.observatory);
  EXPECT_EQ(station.code, "247");
  EXPECT_EQ(station.kind, 3);

  // This entry lends nothing but its designation, so its time and magnitude may be zero. Its
  // provisional designation wins over its own TR0009 and over the TR0001 of the observation.
  OBSERVATION_ENTRY named = Entry("TR0009", 0, 0);
  std::strcpy(named.provID, "2024 AB12");
  std::string out;
  WriteEntryLine80(out, Entry("TR0001", March5(1, 0, 0), 18.5), &named, station, setup);
  // 2024 AB12 is packed to K24A12B: K stands for 20, then come the year 24, the first letter, the
  // number 12 and the second letter. The same designation goes into both lines.
  EXPECT_EQ(out,
            "     K24A12B  V2024 03 05.04167 10 20 30.12 +05 06 07.8          18.5 V      247\r\n"
            "     K24A12B  v2024 03 05.04167 1 349.5000   +45.2500     123                247\r\n");

  setup.observatory.observatory_status = 0;
  // The string is emptied so that the second comparison sees the new line alone.
  out.clear();
  // Without a designation entry the observation's own TR0001 is used, and a fixed station gets a
  // single line.
  WriteEntryLine80(out, Entry("TR0001", March5(1, 0, 0), 18.5), nullptr,
                   EntryLineStation(setup.observatory), setup);
  EXPECT_EQ(out, "     TR0001   C2024 03 05.04167 10 20 30.12 +05 06 07.8          18.5 V      K12\r\n");
}

TEST(MagnitudeOmission, FollowsTheFlagsAndBothRules) {
  OBS_PERSONS_INVOLVED p;
  InitReportParameters(p);  // flux below 50 or deviation above 1.25
  // Both comparisons are strict: a flux of 50 and a deviation of 1.25 keep the magnitude, 49.9 and
  // 1.26 drop it. Each rule has its own switch and applies just to magnitudes from photometry,
  // while the never-report flag works without photometry.
  struct Case {
    int16_t flags;
    double flux;
    double deviation;
    uint8_t omitFlux, omitMedian;
    bool omitted;
  } cases[] = {
      {0, 10, 5, 1, 1, false},                                  // not from photometry: the rules do not apply
      {OBS_FLAG_NEVER_REPORT_MAG, 5000, 0, 1, 1, true},
      {OBS_FLAG_MAG_FROM_PHOTOMETRY, 49.9, 0, 1, 1, true},
      {OBS_FLAG_MAG_FROM_PHOTOMETRY, 50, 0, 1, 1, false},
      {OBS_FLAG_MAG_FROM_PHOTOMETRY, 49.9, 0, 0, 1, false},
      {OBS_FLAG_MAG_FROM_PHOTOMETRY, 5000, 1.26, 1, 1, true},
      {OBS_FLAG_MAG_FROM_PHOTOMETRY, 5000, 1.25, 1, 1, false},
      {OBS_FLAG_MAG_FROM_PHOTOMETRY, 5000, 1.26, 1, 0, false},
  };
  for (const Case& c : cases) {
    OBSERVATION_ENTRY e = Entry("T", 0, 18);
    e.flags = c.flags;
    e.flux = c.flux;
    e.magDeviation = c.deviation;
    // The parameters are shared by all rows, so both switches are set anew each time.
    p.omit_flux = c.omitFlux;
    p.omit_median_mag = c.omitMedian;
    EXPECT_EQ(IsMagnitudeOmitted(e, p), c.omitted) << c.flags << " " << c.flux << " " << c.deviation;
  }
}

// A list without names writes no line at all, not even the keyword. The text is read up to the
// first line end, and a name is moved whole to the next line, never split.
TEST(WrappedHeaderLine, KeepsWholeNamesAndSkipsEmptyItems) {
  const struct {
    const char* names;
    const char* expected;
  } cases[] = {
      {"", ""},
      {" , ,", ""},
      {"  Solo Name\r\nignored after the line end", "OBS Solo Name\r\n"},
      // 69 + 3 characters stay on one line (72 < 73); one more character starts a new line.
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, bbb",
       "OBS aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, bbb\r\n"},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa, bbbb",
       "OBS aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\nOBS bbbb\r\n"},
  };
  for (const auto& c : cases) {
    std::string out;
    // The keyword is repeated on each continuation line, so every line of the result can be read
    // by itself.
    WriteWrappedHeaderLine(out, "OBS", c.names);
    EXPECT_EQ(out, c.expected) << c.names;
  }
}

TEST(MPC1992ReportFile, WritesTheFileAndOpensTheWindowWhenAsked) {
  reporttest::ControllerEnvironment env;
  std::string seenPath;
  int seenFormat = 0;
  // The opener records what the writer passes on; its return value decides the result once the
  // file has been written.
  SetReportWindowOpener([&](int format, const std::string& path) {
    seenFormat = format;
    seenPath = path;
    return true;
  });
  const std::string path = env.appData().File("observations_mpc1992.txt");
  ObservationList list = ThreeMpcEntries();
  ASSERT_TRUE(WriteMPC1992Report(env.reportHost(), list, REPORT_SELECT_ALL, path, false, true));
  EXPECT_EQ(seenFormat, 100);
  EXPECT_EQ(seenPath, path);
  std::string text;
  ASSERT_TRUE(ReadTextFile(path, text));
  // Searching backwards from position 0 can match just at the start, so this tests the prefix. The
  // contact name comes from the controller's environment here, not from reporttest::Setup().
  EXPECT_EQ(text.rfind("COD K12\r\nCON A. N. Observer\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("     TR0001   C2024 03 05.04861 10 20 31.05 +05 06 09.1          18.7 V      K12\r\n"
                      "----- end -----\r\n"),
            std::string::npos);

  // Without a report window the file is still written but the result is false.
  SetReportWindowOpener(nullptr);
  std::remove(path.c_str());
  // The opener was cleared and the old file removed beforehand, so the result false and the file
  // found below both belong to this call.
  EXPECT_FALSE(WriteMPC1992Report(env.reportHost(), list, REPORT_SELECT_ALL, path, false, true));
  EXPECT_TRUE(FileExists(path));
}

TEST(MPC1992ReportFile, RefusesWithoutProfileOrCatalogueAndReportsWriteFailures) {
  // Each failure has its own text. The last one gives the report's fixed file name, even though
  // the path used here ends in report.txt.
  const std::string noProfile = "Please specify Observatory information\r\nSettings->Observatory";
  const std::string noCatalog = "Star catalog settings need to be updated\r\nPlease go to Settings->Star Catalog";
  const std::string noFile = "Could not open 'observations_mpc1992.txt' for writing";
  struct Case {
    bool profile, catalog, writable;
    std::string message;
  } cases[] = {{false, true, true, noProfile}, {true, false, true, noCatalog}, {true, true, false, noFile}};
  for (const Case& c : cases) {
    // One condition is broken per row and the others hold, so the message can be traced to a
    // single cause.
    reporttest::ControllerEnvironment env(c.profile, c.catalog);
    testsupport::RecordingMessageBox box;
    const std::string path = c.writable ? env.appData().File("report.txt") : env.appData().File("missing/report.txt");
    ObservationList list = ThreeMpcEntries();
    EXPECT_FALSE(WriteMPC1992Report(env.reportHost(), list, REPORT_SELECT_ALL, path, false, false)) << c.message;
    // The two refusals have a writable path, so the absent file shows that they happen before
    // anything is created.
    EXPECT_FALSE(FileExists(path)) << c.message;
    // Exactly one message is expected: a refusal must not be followed by a second alert from a
    // later step.
    ASSERT_EQ(box.Count(), 1u) << c.message;
    EXPECT_EQ(box.Alerts()[0].request.text, c.message);
  }
}

}  // namespace
