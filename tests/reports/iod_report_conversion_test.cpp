// Conversions of observations into IOD reports (station block, pseudo numbers, comment lines) and
// of IOD observations back into MPC 1992 lines.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/observatory_info.h"
#include "reports/iod_report_conversion.h"
#include "satellites/settings_report_iod.h"

namespace {

// Every observation gets the same time and sky position, so the tests vary only station,
// designations and place. The strcpy calls need texts that fit the record's fixed fields.
std::unique_ptr<OBS_FILE_LINE> Observation(const char* station, const char* provID, const char* trkSub,
                                           double latitude = 0, double longitude = 0, double altitude = 0) {
  auto obs = std::make_unique<OBS_FILE_LINE>();
  // Clears the whole record, so the fields not set below are zero or empty text.
  std::memset(obs.get(), 0, sizeof(OBS_FILE_LINE));
  std::strcpy(obs->stn, station);
  std::strcpy(obs->provID, provID);
  std::strcpy(obs->trkSub, trkSub);
  obs->year = 2022;
  obs->month = 12;
  obs->day = 25;
  obs->hour = 9;
  obs->minute = 14;
  obs->second = 21.5;
  obs->ra = 123.15;
  obs->dec = 17.176;
  obs->latitude = latitude;
  obs->longitude = longitude;
  obs->altitude = altitude;
  return obs;
}

// The text of the lines between the two markers, each cut to its first `width` columns.
std::string IODColumns(const std::string& text, size_t width) {
  // Expects both markers in the text and a line feed after each line; `at` starts just behind the
  // first marker's line.
  const size_t begin = text.find("------ IOD Lines ------\r\n");
  const size_t end = text.find("------ end ------");
  std::string out;
  for (size_t at = text.find('\n', begin) + 1; at < end;) {
    const size_t next = text.find('\n', at) + 1;
    // Cutting to the leading columns leaves out the time and position part, so a test compares
    // only object and station. The bar makes the line breaks visible in the expected text.
    out += text.substr(at, width) + "|";
    at = next;
  }
  return out;
}

std::string Head(const std::string& text) { return text.substr(0, text.find("------ IOD Lines ------")); }

// Offers two kinds of station sources: codes_ for three-character observatory codes and sites_ for
// numbered sites, filled from one line in the site file's format.
class IODConversionTest : public ::testing::Test {
 protected:
  IODConversionTest() : settings_(DefaultReportIODSettings()), codes_(2) {
    codes_[0].code = "G96";
    codes_[0].latitude = 32.443;
    codes_[0].longitude = -110.789;
    codes_[0].height = 2790.6;
    codes_[1].code = "J95";
    codes_[1].latitude = 51.4;
    codes_[1].longitude = -1.45;
    codes_[1].height = 100;
    ParseSiteLine("4171 CB   52.8344    6.3785     10    A. Observer", sites_);
  }
  SETTINGS_REPORT_IOD settings_;
  ObsCodeList codes_;
  SiteList sites_;
};

// Stations and objects are numbered independently, in order of first appearance. J95 becomes
// station 0002 but keeps 12345 because it saw the same object; the last entry has no provID, so
// its trkSub makes it a new object, 12346. The height 2790.6 is cut to 2790, not rounded.
TEST_F(IODConversionTest, StationsPerCodeAndPseudoNumbersPerObject) {
  ObsFileLineList list;
  list.push_back(Observation("G96", "2016 S99", "K16S99K"));
  list.push_back(Observation("G96", "2016 S99", "K16S99K"));
  list.push_back(Observation("J95", "2016 S99", "K16S99K"));
  list.push_back(Observation("J95", "", "OTHER"));
  const std::string text = FormatObservationsAsIOD(IODConvertKind::kMPC1992, list, codes_, sites_, settings_);
  EXPECT_EQ(Head(text),
            "------ Station ------\r\n"
            "# No ID  Latitude    Longitude  Elev  Observer\r\n"
            "0001 XX   32.443000 -110.789000 2790  StnG96\r\n"
            "0002 XX   51.400000   -1.450000  100  StnJ95\r\n");
  EXPECT_EQ(IODColumns(text, 22), "12345           0001 G|12345           0001 G|12345           0002 G|"
                                  "12346           0002 G|");
  EXPECT_TRUE(text.ends_with("------ end ------\r\n"));
}

// The first observation of a group supplies the printed position. The second is 0.05 degrees away
// in latitude and 0.07 in longitude, counted across 0 from 359.95 to 0.02, so it shares the entry.
// The third is 0.2 degrees north of the first and gets its own.
TEST_F(IODConversionTest, RovingObserversShareAnEntryWithinATenthOfADegree) {
  ObsFileLineList list;
  list.push_back(Observation("247", "", "A", 40.0, 359.95, 1650.7));
  list.push_back(Observation("247", "", "A", 40.05, 0.02, 1650));
  list.push_back(Observation("247", "", "A", 40.2, 359.95, 1650));
  const std::string text = FormatObservationsAsIOD(IODConvertKind::kADES, list, codes_, sites_, settings_);
  EXPECT_EQ(Head(text),
            "------ Station ------\r\n"
            "# No ID  Latitude    Longitude  Elev  Observer\r\n"
            "0001 XX   40.000000  359.950000 1650  Stn247\r\n"
            "0002 XX   40.200000  359.950000 1650  Stn247\r\n");
  EXPECT_EQ(IODColumns(text, 20), "12345           0001|12345           0001|12345           0002|");
}

TEST_F(IODConversionTest, UnknownStationsGetCommentLinesAndTheirOwnPosition) {
  ObsFileLineList mpc;
  mpc.push_back(Observation("Z99", "", "A", 1, 2, 3));
  // The comment lines come before the station block, and the conversion goes on with the position
  // carried by the observation itself.
  EXPECT_EQ(Head(FormatObservationsAsIOD(IODConvertKind::kMPC1992, mpc, codes_, sites_, settings_)),
            "# Could not find MPC station [Z99]\r\n"
            "# Make sure ObsCodes are up-to-date.\r\n"
            "------ Station ------\r\n"
            "# No ID  Latitude    Longitude  Elev  Observer\r\n"
            "0001 XX    1.000000    2.000000    3  StnZ99\r\n");

  ObsFileLineList rde;
  // For this kind the station is looked up in sites_ and keeps its own four-digit number instead
  // of a running one. The designation is written as it is, so no pseudo number is needed.
  rde.push_back(Observation("4171", "96 029C  ", ""));
  rde.push_back(Observation("9999", "20 001A  ", "", 1, 2, 3));
  const std::string text = FormatObservationsAsIOD(IODConvertKind::kRDE, rde, codes_, sites_, settings_);
  EXPECT_EQ(Head(text),
            "# Could not find station [9999]\r\n"
            "# Make sure the Sites.txt file is up-to-date.\r\n"
            "------ Station ------\r\n"
            "# No ID  Latitude    Longitude  Elev  Observer\r\n"
            "4171 CB   52.834400    6.378500   10  A. Observer\r\n"
            "9999 XX    1.000000    2.000000    3  Stn9999\r\n");
  EXPECT_EQ(IODColumns(text, 20), "      96 029C   4171|      20 001A   9999|");
}

// 2020-03-16 19:22:05.771 UTC at 12h16.076m +26 06.52 from station 4171.
IOD_OBSERVATION ObservationAt4171() {
  IOD_OBSERVATION obs;
  obs.line = "23908 96 029C   4171 E 20200316192205771 17 25 1216076+260652 37 S";
  // Seconds since 1970 in UTC, the same instant as the digits 20200316192205771 in the line.
  obs.time = 1584386525.771;
  // Degrees: 12 h is 180, and 16.076 min divided by 4 adds 4.019. The declination below is 26 +
  // 6.52 / 60.
  obs.ra = 184.019;
  obs.dec = 26.108666666666668;
  obs.siteLatitude = 52.8344;
  obs.siteLongitude = 6.3785;
  obs.siteHeight = 10.9;
  return obs;
}

// A roving observation takes two lines, V with the measurement and v with the observer's place,
// both under code 247. Fields touch: the day is 16.807011 and the right ascension starts at 12 16
// 04.560. In the v line the 1 after the day is a column of its own.
TEST(IODToMPC1992, RovingBlocksWithoutAProfile) {
  IOD_OBSERVATION west = ObservationAt4171();
  west.siteLatitude = -33.9406;
  // West longitudes are written as east ones from 0 to 360: 360 - 56.1227 = 303.8773.
  west.siteLongitude = -56.1227;
  west.magnitude = 7.25;
  const std::string text = FormatIODAsMPC1992({ObservationAt4171(), west}, nullptr);
  const std::string block =
      "     23908    V2020 03 16.80701112 16 04.560+26 06 31.20          0.0 V      247\r\n"
      "     23908    v2020 03 16.8070111   6.3785   +52.8344      10                247\r\n"
      "     23908    V2020 03 16.80701112 16 04.560+26 06 31.20          7.2 V      247\r\n"
      "     23908    v2020 03 16.8070111 303.8773   -33.9406      10                247\r\n";
  // Without a profile the second section falls back to the same roving lines, so both sections are
  // equal.
  EXPECT_EQ(text, "---------- Preserved Site (roving) ----------\r\n" + block +
                      "\r\n---------- With Active Observatory ----------\r\n" + block);
}

TEST(IODToMPC1992, TheActiveProfileTakesTheSecondBlock) {
  OBSERVATORY_INFO profile;
  InitObservatoryInfo(profile);
  std::strcpy(profile.mpc_code, "J95");
  profile.observatory_status = 0;
  profile.camera_type = OBS_CAMERA_CMOS;
  profile.date_obs_precision = 0;
  std::string out;
  // With a profile the observation needs only one line: the profile's code J95 replaces 247 and no
  // place line follows. The CMOS camera gives the B in front of the year.
  WriteMPC1992Block(out, {ObservationAt4171()}, &profile);
  EXPECT_EQ(out, "     23908    B2020 03 16.80701112 16 04.560+26 06 31.20          0.0 V      J95\r\n");
}

}  // namespace
