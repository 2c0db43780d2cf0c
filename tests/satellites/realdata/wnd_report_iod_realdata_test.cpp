// The IOD report window in the program over real files: the 23908 IOD report converted to MPC
// 1992 with the sites of a real sites list, an MPC 80-column sample converted to IOD with the real
// observatory-code list and back, and an ADES file converted to IOD.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/windows/my_text_view.h"
#include "orbits/obs_codes.h"
#include "reports/mpc80_file.h"
#include "satellites/iod_line.h"
#include "satellites/iod_text.h"
#include "satellites/settings_report_iod.h"
#include "satellites/sites_list.h"
#include "satellites/windows/wnd_report_iod.h"
#include "satellites/windows/report_iod_window_test.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

// The lines are copied into strings because callers pass temporaries such as the window's text,
// and views into those would dangle once the call ends.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  ForEachTextLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// Both angles are in degrees. The difference isn't wrapped at 360, so this suits positions away
// from 0h, and for right ascension it is a coordinate difference, not scaled by the cosine of the
// declination.
double ArcsecBetween(double a, double b) { return std::fabs(a - b) * 3600.0; }

class WndReportIODRealData : public ReportIODWindowTest {
 protected:
  // Opens the window from its menu item with the text of a shared data file.
  WndReportIOD* OpenWith(const std::string& file) {
    // A null window is handed on to the caller, so each test asserts on the result before touching
    // it.
    WndReportIOD* wnd = OpenFromMenu();
    if (wnd != nullptr)
      wnd->txtContents()->setPlainText(
          QString::fromStdString(testsupport::ReadBinaryFile(testsupport::SharedDataDir() / file)));
    return wnd;
  }
  // Puts the shared list at the path the program reads its codes from. Tests call it before
  // opening the window and converting, so that station codes such as G96 and J95 can be looked up.
  void UseRealObsCodes() {
    testsupport::WriteBinaryFile(GetObsCodesFilePath(),
                                 testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "obscodes/ObsCodes.html"));
  }
};

TEST_F(WndReportIODRealData, The23908ReportBecomesTwoRovingBlocks) {
  NORVEX_REQUIRE_SHARED_DATA();
  // The sites list has to be in place before the conversion, which takes the position of station
  // 4171 from it.
  testsupport::WriteBinaryFile(GetSitesFilePath(),
                               testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "iod/sat_tracking_sites.txt"));
  const std::string iod = testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "iod/23908_96029C_site4171_20200316.iod");
  WndReportIOD* wnd = OpenWith("iod/23908_96029C_site4171_20200316.iod");
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(Choose(*wnd, "onConvertToMPC1992"));
  ASSERT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();

  const std::string report = testsupport::ReadBinaryFile(GetIODReportFilePath());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // file is read as bytes, which lets the CRLF endings be checked too.
  EXPECT_EQ(report.rfind("---------- Preserved Site (roving) ----------\r\n", 0), 0u);
  EXPECT_NE(report.find("\r\n\r\n---------- With Active Observatory ----------\r\n"), std::string::npos);
  const std::vector<std::string> iodLines = TextLines(iod);
  // The report repeats the 15 observations in two blocks, hence the 30 site lines and 30
  // observations expected below.
  ASSERT_EQ(iodLines.size(), 15u);
  size_t vLines = 0;
  for (const std::string& line : TextLines(report)) {
    // In the 80-column format a roving observer's position follows on a second line with 'v' in
    // column 15. The length check keeps the index in range for short headings and blank lines.
    if (line.size() < 15 || line[14] != 'v') continue;
    ++vLines;
    // Columns 33 to 61 hold the coordinate type, east longitude, latitude and altitude in metres.
    EXPECT_EQ(line.substr(32, 29), "1   6.3785   +52.8344      10") << line;
    // 247 is the roving observer's code. Taking the rest of the line from column 78 also proves
    // that nothing follows column 80.
    EXPECT_EQ(line.substr(77), "247");
  }
  EXPECT_EQ(vLines, 30u);

  // Read back: both blocks at the IOD lines' times and positions, from 4171's place.
  ObsFileLineList list;
  ASSERT_TRUE(ReadMPC1992File(GetIODReportFilePath(), list));
  // An observation and its 'v' line are read back as one entry, so the count is 30 and not 60.
  ASSERT_EQ(list.size(), 30u);
  // 12h16.076m and +26 06.52' of the first line.
  EXPECT_LT(ArcsecBetween(list[0]->ra, 184.019), 0.02);
  // By hand, (12 + 16.076 / 60) * 15 = 184.019 degrees and 26 + 6.52 / 60 = 26.10867 degrees.
  EXPECT_LT(ArcsecBetween(list[0]->dec, 26.0 + 6.52 / 60.0), 0.02);
  for (size_t i = 0; i < list.size(); ++i) {
    char code = 0;
    std::string station;
    double time = 0, ra = 0, dec = 0, magnitude = 0;
    ASSERT_TRUE(ParseIODLine(iodLines[i % 15], &code, &station, &time, &ra, &dec, &magnitude));
    EXPECT_LT(ArcsecBetween(list[i]->ra, ra), 0.02) << i;
    EXPECT_LT(ArcsecBetween(list[i]->dec, dec), 0.02) << i;
    // A fifth decimal of a day is 0.864 s, so a date kept to that precision agrees within this
    // second.
    EXPECT_LT(std::fabs(static_cast<double>(list[i]->unixTime) - time), 1.0) << i;
    EXPECT_TRUE(list[i]->roving);
    EXPECT_DOUBLE_EQ(list[i]->latitude, 52.8344);
    EXPECT_DOUBLE_EQ(list[i]->longitude, 6.3785);
    EXPECT_DOUBLE_EQ(list[i]->altitude, 10);
    // The five columns of the permanent number stay blank, and the satellite number stands
    // left-aligned in the seven columns after them.
    EXPECT_EQ(std::string(list[i]->designationField), "     23908  ");
  }
  // The window now shows the report in place of the IOD text it was given.
  EXPECT_EQ(wnd->txtContents()->text().substr(0, 20), "---------- Preserved");
}

TEST_F(WndReportIODRealData, AnMPCSampleGoesToIODAndBack) {
  NORVEX_REQUIRE_SHARED_DATA();
  UseRealObsCodes();
  ObsFileLineList original;
  ASSERT_TRUE(ReadMPC1992File((testsupport::SharedDataDir() / "mpc80/digest2_sample_K16S99K.obs").string(), original));
  ASSERT_EQ(original.size(), 3u);
  ObsCodeList codes;
  ASSERT_TRUE(LoadObsCodes(GetObsCodesFilePath(), &codes));
  const OBS_CODE_ENTRY* g96 = FindObsCode(codes, "G96");
  ASSERT_NE(g96, nullptr);
  // Mt. Lemmon lies near 32.44 N, 110.79 W.
  EXPECT_NEAR(g96->latitude, 32.44, 0.01);
  EXPECT_NEAR(g96->longitude, -110.79, 0.01);

  WndReportIOD* wnd = OpenWith("mpc80/digest2_sample_K16S99K.obs");
  ASSERT_NE(wnd, nullptr);
  // The handler names differ by one word: this one turns MPC lines into IOD, while
  // onConvertToMPC1992 below goes the other way.
  ASSERT_TRUE(Choose(*wnd, "onConvertMPC1992"));
  ASSERT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  const std::vector<std::string> lines = TextLines(wnd->txtContents()->text());
  // The site entry is at index 2 and the three observations are at 4 to 6, the rest being headings
  // and spacing.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "------ Station ------");
  const std::vector<std::string> station = SplitOnSpaces(lines[2]);
  ASSERT_EQ(station.size(), 6u) << lines[2];
  EXPECT_EQ(station[0], "0001");
  EXPECT_EQ(station[5], "StnG96");
  EXPECT_NEAR(std::stod(station[2]), g96->latitude, 1e-6);
  EXPECT_NEAR(std::stod(station[3]), g96->longitude, 1e-6);
  // The site line carries whole metres, so the height is compared after dropping its fraction.
  EXPECT_EQ(std::stoi(station[4]), static_cast<int>(g96->height));
  for (int i = 4; i < 7; ++i) {
    EXPECT_EQ(lines[i].substr(0, 5), "12345") << lines[i];
    // The observations must carry the same number as the site line above, as that is what links
    // them to their place.
    EXPECT_EQ(GetIODStation(lines[i]), "0001") << lines[i];
  }

  // This converts the IOD text that the previous step left in the window, so the order of the two
  // conversions matters.
  ASSERT_TRUE(Choose(*wnd, "onConvertToMPC1992"));
  ASSERT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  ObsFileLineList back;
  ASSERT_TRUE(ReadMPC1992File(GetIODReportFilePath(), back));
  // Three observations in each of the two blocks; entries 3 to 5 repeat 0 to 2, hence the
  // remainder by 3 below.
  ASSERT_EQ(back.size(), 6u);
  for (size_t i = 0; i < back.size(); ++i) {
    const OBS_FILE_LINE& from = *original[i % 3];
    // An IOD line keeps 0.001 minute of time in right ascension (0.9") and 0.01' in declination.
    EXPECT_LE(ArcsecBetween(back[i]->ra, from.ra), 0.9) << i;
    EXPECT_LE(ArcsecBetween(back[i]->dec, from.dec), 0.6) << i;
    EXPECT_STREQ(back[i]->dateText, from.dateText) << i;
    // The roving line gives degrees to four decimals, so the site can't come back more exactly
    // than this.
    EXPECT_NEAR(back[i]->latitude, g96->latitude, 1e-4);
  }
}

TEST_F(WndReportIODRealData, AnADESFileNamesItsStation) {
  NORVEX_REQUIRE_SHARED_DATA();
  UseRealObsCodes();
  WndReportIOD* wnd = OpenWith("ades/2023MQ5_v2017.psv");
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(Choose(*wnd, "onConvertADES"));
  ASSERT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  const std::vector<std::string> lines = TextLines(wnd->txtContents()->text());
  // Guards the indexes 2 and 4 used below.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[2].substr(0, 8), "0001 XX ");
  // The site's name is built from the observatory code found in the ADES file.
  EXPECT_TRUE(lines[2].ends_with("  StnJ95")) << lines[2];
  EXPECT_EQ(lines[4].substr(0, 20), "12345           0001");
}

}  // namespace
}  // namespace windowtest
