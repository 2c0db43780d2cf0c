// The IOD report file written from observation entries, and its station block.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/file_utils.h"
#include "reports/iod_report_file.h"
#include "report_fixtures.h"
#include "satellites/iod_line.h"
#include "satellites/settings_report_iod.h"
#include "support/recording_message_box.h"

namespace {

// The station block that reporttest::Setup() leads to. The round-trip test also uses its length as
// the offset of the first observation line, so it must match the written header byte for byte,
// line ends included.
const std::string kHead =
    "------ Station ------\r\n"
    "# No ID  Latitude    Longitude  Elev  Observer\r\n"
    "0001 XX   45.250000  -10.500000  123  Anna Longname-Observer, Bert Second-Observer\r\n"
    "------ IOD Lines ------\r\n";

// A1 is added first but is the later one, 01:10:00 against 00:05:30, so a report in time order has
// to turn the two around.
ObservationList TwoEntries() {
  OBSERVATION_ENTRY a = reporttest::Entry("A1", reporttest::March5(1, 10, 0), 18.7);
  CopyTextBounded(a.provID, "24 001A", sizeof a.provID);
  // 0.2496 s lies just below 250 ms: rounding ends the time in 30250, cutting off would end it in
  // 30249. The magnitude -1.5 comes out as S-015.
  OBSERVATION_ENTRY b = reporttest::Entry("B2", reporttest::March5(0, 5, 30) + 0.2496, -1.5);
  CopyTextBounded(b.provID, "24 002B", sizeof b.provID);
  // 359.9 degrees are 23 h 59.600 min, printed as 2359600.
  b.ra = 359.9;
  // -0.5 degrees print as -003000, 0 degrees and 30.00 minutes, so the sign must survive although
  // the whole degrees are zero.
  b.dec = -0.5;
  return reporttest::ListOf({a, b});
}

TEST(IODReportFile, GoldenTexts) {
  const SETTINGS_REPORT_IOD settings = DefaultReportIODSettings();
  ObservationList list = TwoEntries();
  // Tracks in the order of their first times; the time is rounded to the millisecond.
  EXPECT_EQ(FormatIODReport(list, 0, settings, reporttest::Setup()),
            kHead +
                "B2    24 002B   0001 G 20240305000530250 56 25 2359600-003000 17 S-015 10\r\n"
                "A1    24 001A   0001 G 20240305011000000 56 25 1020502+050613 17 S+187 10\r\n"
                "------ end ------\r\n");
  // An empty list still gives a complete file: the station block followed directly by the end
  // line.
  ObservationList none;
  EXPECT_EQ(FormatIODReport(none, 0, settings, reporttest::Setup()), kHead + "------ end ------\r\n");

  // The first call sorted the list itself, so the front entry is now B2 and not A1. Selection 1
  // writes the marked entries, 2 the unmarked ones and 0 both kinds.
  list.front()->selected = 1;
  const std::string selected = FormatIODReport(list, 1, settings, reporttest::Setup());
  EXPECT_NE(selected.find("B2 "), std::string::npos);
  EXPECT_EQ(selected.find("A1 "), std::string::npos);
  const std::string unselected = FormatIODReport(list, 2, settings, reporttest::Setup());
  EXPECT_EQ(unselected.find("B2 "), std::string::npos);
  EXPECT_NE(unselected.find("A1 "), std::string::npos);
}

TEST(IODReportFile, LinesReadBackToTheirEntries) {
  ObservationList list = TwoEntries();
  const std::string text = FormatIODReport(list, 0, DefaultReportIODSettings(), reporttest::Setup());
  size_t pos = kHead.size();
  // The list can be walked beside the text because formatting left its entries in the order of the
  // lines.
  for (const auto& entry : list) {
    const size_t end = text.find("\r\n", pos);
    const std::string line = text.substr(pos, end - pos);
    pos = end + 2;
    char code = 0;
    std::string station;
    double time = 0, ra = 0, dec = 0, mag = 0;
    ASSERT_TRUE(ParseIODLine(line, &code, &station, &time, &ra, &dec, &mag)) << line;
    EXPECT_EQ(station, "0001");
    // The tolerances are half a unit of the last printed digit, here half a millisecond; B2 is off
    // by 0.4 ms.
    EXPECT_NEAR(time, entry->timeFirst, 0.0005) << line;
    // Half of 0.001 min of right ascension is divided by 60 for hours and multiplied by 15 for
    // degrees, giving 0.000125. The remainder folds the difference, so values on either side of
    // 0/360 degrees still compare as close.
    EXPECT_NEAR(std::remainder(ra - entry->ra, 360.0), 0, 0.0005 / 60 * 15) << line;
    EXPECT_NEAR(dec, entry->dec, 0.005 / 60) << line;
    EXPECT_NEAR(mag, entry->mag, 0.05) << line;
  }
}

TEST(IODReportFile, WritesThroughTheControllersReportSetup) {
  reporttest::ControllerEnvironment env;
  const std::string path = env.appData().File("observations_iod_format.txt");
  ObservationList list = TwoEntries();
  ASSERT_TRUE(WriteIODReportFile(env.reportHost(), 0, list, path, false));
  std::string text;
  ASSERT_TRUE(ReadTextFile(path, text));
  EXPECT_EQ(text.rfind("------ Station ------\r\n# No ID", 0), 0u) << text;
  EXPECT_NE(text.find("0001 XX   45.250000  -10.500000  123  "), std::string::npos) << text;
  EXPECT_NE(text.find("A1    24 001A   0001 G 20240305011000000 56 25 1020502+050613 17 S+187 10\r\n"),
            std::string::npos);

  // The stored settings give the station and codes.
  SETTINGS_REPORT_IOD settings = DefaultReportIODSettings();
  CopyTextBounded(settings.station, "4171", sizeof settings.station);
  settings.statusIndex = 0;
  // The writer takes no settings argument, so they must be saved before the call. Status index 0
  // gives the code E where the defaults gave G.
  ASSERT_TRUE(SaveReportIODSettings(settings));
  ASSERT_TRUE(WriteIODReportFile(env.reportHost(), 0, list, path, false));
  ASSERT_TRUE(ReadTextFile(path, text));
  EXPECT_NE(text.find("\r\n4171 XX "), std::string::npos) << text;
  EXPECT_NE(text.find("   4171 E 2024"), std::string::npos) << text;

  // The IOD report window is not there: the file is written, the result is false.
  std::remove(path.c_str());
  EXPECT_FALSE(WriteIODReportFile(env.reportHost(), 0, list, path, true));
  // The earlier file was removed, so its presence shows that this call wrote it before failing on
  // the window.
  EXPECT_TRUE(FileExists(path));
  int seenFormat = 0;
  SetReportWindowOpener([&](int format, const std::string&) {
    seenFormat = format;
    return true;
  });
  EXPECT_TRUE(WriteIODReportFile(env.reportHost(), 0, list, path, true));
  EXPECT_EQ(seenFormat, REPORT_FORMAT_IOD);
}

TEST(IODReportFile, RefusesWithoutProfileAndReportsWriteFailures) {
  // The write failure names the report's fixed file name, not the path passed in, which ends in
  // report.txt.
  const struct {
    bool profile, writable;
    const char* message;
  } cases[] = {{false, true, "Please specify Observatory information\r\nSettings->Observatory"},
               {true, false, "Could not open 'observations_iod_format.txt' for writing"}};
  for (const auto& c : cases) {
    reporttest::ControllerEnvironment env(c.profile, true);
    testsupport::RecordingMessageBox box;
    // The folder "missing" does not exist, so opening a file in it fails.
    const std::string path = env.appData().File(c.writable ? "report.txt" : "missing/report.txt");
    ObservationList list = TwoEntries();
    EXPECT_FALSE(WriteIODReportFile(env.reportHost(), 0, list, path, false)) << c.message;
    EXPECT_FALSE(FileExists(path));
    ASSERT_EQ(box.Count(), 1u) << c.message;
    EXPECT_EQ(box.Alerts()[0].request.text, c.message);
  }
}

}  // namespace
