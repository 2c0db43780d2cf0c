// Edits of IOD report texts: the override fields, the report update through the temporary file and
// simulated time and position errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "satellites/iod_line.h"
#include "satellites/iod_report_edits.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/settings_report_iod.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Columns: 1-5 object, 7-15 designation, 17-20 station, 22 status, 24-40 time, 42-43 time
// uncertainty, 45 angle format, 46 epoch, 48-61 angles, 63-64 position uncertainty, 66 optical.
constexpr const char* kEditLine = "12345 98 067A   0001 G 20240101120000000 17 25 1230000+450000 37 S";

// Copying ends at the width, at a CR or LF, or at the end of the text, and blanks fill what is
// left. Nothing after a line end is picked up: "ab\rcd" at width 4 gives "ab" and two blanks.
TEST(IODReportEdits, CopyFieldPaddedStopsAtLineEnds) {
  struct Case {
    const char* text;
    size_t width;
    const char* expected;
  } cases[] = {{"99", 5, "99   "}, {"123456", 5, "12345"}, {"ab\rcd", 4, "ab  "}, {"x\ny", 3, "x  "}, {"", 2, "  "}};
  for (const Case& c : cases) EXPECT_EQ(CopyFieldPadded(c.text, c.width), c.expected) << c.text;
}

TEST(IODReportEdits, OverridesWriteOnlyTheirColumns) {
  // An override needs its flag as well as its index: the default position uncertainty index writes
  // 17 in the tail case below, yet here the line keeps its 37 because that flag stays off.
  SETTINGS_REPORT_IOD statusOnly = DefaultReportIODSettings();
  statusOnly.overrideStatus = 1;
  statusOnly.statusIndex = 3;  // P
  SETTINGS_REPORT_IOD all = DefaultReportIODSettings();
  // A shorter value must clear the old field: "99" is padded to five columns, so no digits of
  // 12345 remain behind it.
  std::strcpy(all.objectNumber, "99");
  std::strcpy(all.designation, "20 001B");
  std::strcpy(all.station, "4171");
  all.statusIndex = 0;    // E
  all.timeUncIndex = 4;   // 18
  all.posUncIndex = 0;    // 34
  all.opticalIndex = 1;   // F
  all.overrideObjectNumber = all.overrideDesignation = all.overrideStation = all.overrideStatus = 1;
  all.overrideTimeUnc = all.overridePosUnc = all.overrideOptical = 1;
  SETTINGS_REPORT_IOD unknownStatus = statusOnly;
  // An index outside the status codes writes '?' in column 22, so the line keeps its length and
  // its other columns.
  unknownStatus.statusIndex = 9;
  SETTINGS_REPORT_IOD tail = DefaultReportIODSettings();
  tail.overridePosUnc = tail.overrideOptical = 1;  // 17 and S

  // This line, the comment and the TLE line are long enough to pass for an IOD line by length.
  // They are tried with the overrides on, so they come back unchanged only if their content is
  // checked too.
  const std::string longStation =
      "0001 XX   30.334000  -97.761000  160  An observer whose name makes this station line long\r\n";
  const std::string longComment = std::string("# ") + std::string(70, 'c') + "\r\n";
  const std::string tleLine = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994\r\n";
  struct Case {
    const SETTINGS_REPORT_IOD* settings;
    std::string line, expected;
  } cases[] = {
      {&statusOnly, std::string(kEditLine) + "\r\n",
       "12345 98 067A   0001 P 20240101120000000 17 25 1230000+450000 37 S\r\n"},
      {&all, kEditLine, "99    20 001B   4171 E 20240101120000000 18 25 1230000+450000 34 F"},
      {&unknownStatus, kEditLine, "12345 98 067A   0001 ? 20240101120000000 17 25 1230000+450000 37 S"},
      // 62 characters and CR LF: the columns past the text are padded, the line end stays.
      {&tail, "12345 98 067A   0001 G 20240101120000000 17 25 1230000+450000 \r\n",
       "12345 98 067A   0001 G 20240101120000000 17 25 1230000+450000 17 S\r\n"},
      {&all, "12345 98 067A   0001 G 20240101120000000 17 25 1230000+45\r\n",
       "12345 98 067A   0001 G 20240101120000000 17 25 1230000+45\r\n"},
      {&all, longStation, longStation},
      {&all, longComment, longComment},
      {&all, tleLine, tleLine},
  };
  // For a cut-off line the length decides: 62 characters before the line end are still edited, 57
  // are left alone.
  for (const Case& c : cases) {
    std::string line = c.line;
    ApplySettingsToIODLine(*c.settings, line);
    EXPECT_EQ(line, c.expected) << c.line;
  }
}

// The time noise is a fixed shift with the same sign on both lines, unlike the position noise.
// Adding 1.0 s to 12:00:59.500 gives 12:01:00.500, which covers the carry into the minutes. The
// input mixes CR LF, a bare LF and a last line without an end; the output ends each line with a
// single LF.
TEST(IODReportEdits, TimeNoiseMovesEveryLineAndKeepsOtherLines) {
  const std::string text = std::string("------ IOD Lines ------\r\n") + kEditLine +
                           "\r\n12345 98 067A   0001 G 20240101120059500 17 25 1230000+450000 37 S\n# note";
  EXPECT_EQ(AddNoiseToIODText(IODNoiseKind::kTimeSeconds, 1.0, text),
            "------ IOD Lines ------\n"
            "12345 98 067A   0001 G 20240101120001000 17 25 1230000+450000 37 S\n"
            "12345 98 067A   0001 G 20240101120100500 17 25 1230000+450000 37 S\n"
            "# note\n");
}

TEST(IODReportEdits, PositionNoiseAlternatesItsSign) {
  std::string text;
  for (int i = 0; i < 4; ++i) text += std::string(kEditLine) + "\r\n";
  const std::string out = AddNoiseToIODText(IODNoiseKind::kPositionArcsec, 5.0, text);
  std::vector<std::string> lines;
  for (size_t start = 0; start < out.size();) {
    const size_t end = out.find('\n', start);
    // Without this stop a missing last LF would loop forever, since npos + 1 wraps to 0 and
    // restarts the search.
    ASSERT_NE(end, std::string::npos);
    lines.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_EQ(lines.size(), 4u);
  // 12h30.000m and +45 00.00; format 2 keeps 0.001 minute of time (0.9") and 0.01' (0.6").
  const double signs[] = {+1, -1, +1, -1};
  for (size_t i = 0; i < 4; ++i) {
    char code = 0;
    std::string station;
    double time = 0, ra = 0, dec = 0, magnitude = 0;
    ASSERT_TRUE(ParseIODLine(lines[i], &code, &station, &time, &ra, &dec, &magnitude)) << lines[i];
    // The right ascension is in degrees, so 12h30m is 187.5. The 5" go straight onto the
    // coordinate: dividing by cos(dec) would give about 7.1" at +45 and miss the tolerance.
    EXPECT_NEAR((ra - 187.5) * 3600, 5.0 * signs[i], 0.9) << lines[i];
    EXPECT_NEAR((dec - 45.0) * 3600, 5.0 * signs[i], 0.6) << lines[i];
    EXPECT_EQ(lines[i].substr(0, 47), std::string(kEditLine).substr(0, 47));
  }
}

// Both helpers are built before a test body runs and outlive the dialog made in it, so its files
// and alerts stay under their control throughout.
class ReportIODUpdateTest : public ::testing::Test {
 protected:
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(ReportIODUpdateTest, UpdateSavesSettingsAndRewritesTheReport) {
  CReportIODDlg dlg;
  dlg.SetReportText("------ IOD Lines ------\r\n" + std::string(kEditLine) + "\r\n------ end ------\r\n");
  dlg.ToggleOverride(IODOverride::kStatus);
  dlg.SelectCode(IODOverride::kStatus, 2);  // F
  dlg.UpdateReport();
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  const std::string expected =
      "------ IOD Lines ------\r\n12345 98 067A   0001 F 20240101120000000 17 25 1230000+450000 37 S\r\n------ end "
      "------\r\n";
  EXPECT_EQ(testsupport::ReadBinaryFile(GetIODReportFilePath()), expected);
  EXPECT_EQ(dlg.GetReportText(), expected);
  EXPECT_FALSE(std::filesystem::exists(appData_.File("observations_iod_temp.txt")));
  // Loading into a separate struct shows that the update stored the settings and did not just
  // change the dialog's copy.
  SETTINGS_REPORT_IOD saved;
  LoadReportIODSettings(&saved);
  EXPECT_EQ(saved.overrideStatus, 1);
  EXPECT_EQ(saved.statusIndex, 2);
}

// UpdateReport writes the window text to the report file before it starts the rewrite, which is
// why the file exists and equals the text here. When the rewrite fails, neither the file nor the
// window takes on the new status.
TEST_F(ReportIODUpdateTest, AFailedRewriteKeepsTheReportAndTheWindowText) {
  const std::string text = std::string(kEditLine) + "\r\n";
  CReportIODDlg dlg;
  dlg.SetReportText(text);
  dlg.ToggleOverride(IODOverride::kStatus);
  // The temporary file cannot be made: a folder holds its name.
  std::filesystem::create_directory(appData_.File("observations_iod_temp.txt"));
  dlg.UpdateReport();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.LastAlert(), "Error: Unable to open temporary IOD report file (2)");
  EXPECT_EQ(dlg.GetReportText(), text);
  EXPECT_EQ(testsupport::ReadBinaryFile(GetIODReportFilePath()), text);
}

TEST_F(ReportIODUpdateTest, AMissingReportFileIsReported) {
  CReportIODDlg dlg;
  dlg.SetReportText("x");
  // Calling the rewrite directly skips the save that UpdateReport does first, so there is no
  // report file to read.
  EXPECT_FALSE(dlg.RewriteReportWithSettings(dlg.Settings()));
  EXPECT_EQ(alerts_.LastAlert(), "Error: Unable to open IOD report file");
  EXPECT_EQ(dlg.GetReportText(), "x");
}

}  // namespace
