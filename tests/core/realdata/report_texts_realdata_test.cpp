// Date and position texts against real MPC 80-column and ADES observations.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/date_texts.h"
#include "core/sexagesimal.h"
#include "core/time_utils.h"
#include "support/test_paths.h"

namespace {

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool Digit(const std::string& s, size_t i) {
  return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));
}

// Decimals of a fixed-column number field: how many digits follow the point before a blank.
int Decimals(const std::string& field) {
  const size_t point = field.find('.');
  if (point == std::string::npos) return -1;
  size_t n = 0;
  while (Digit(field, point + 1 + n)) ++n;
  return static_cast<int>(n);
}

std::string Trim(const std::string& s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

MID_EXPOSURE_RULE MidTimeStamps(int precision) {
  MID_EXPOSURE_RULE rule;
  rule.time_reference = 1;
  rule.date_obs_precision = precision;
  return rule;
}

}  // namespace

// Every optical line: its date read as a decimal day and written again gives the same columns
// 16-32, and its RA and Dec texts read and written again give the same columns 33-56.
TEST(ReportTextsRealData, MPCLinesReadAndWrittenAgainUnchanged) {
  NORVEX_REQUIRE_SHARED_DATA();
  const char* files[] = {"12893_1998QS55_excerpt.obs", "00433_Eros_2016-2017.obs",
                         "D29_three_hr_tracklets_2025-11-13.obs", "K20Q04A_F51_H21.obs",
                         "digest2_sample_K16S99K.obs", "00085_J38_with_header.obs"};
  int dates = 0, positions = 0;
  for (const char* name : files) {
    for (const std::string& line : ReadLines(testsupport::SharedDataDir() / "mpc80" / name)) {
      if (line.size() < 80 || std::string("sRrv").find(line[14]) != std::string::npos) continue;
      if (!Digit(line, 15) || !Digit(line, 20) || !Digit(line, 23) || line[25] != '.') continue;

      const std::string date = line.substr(15, 17);
      const int dayDecimals = Decimals(date);
      if (dayDecimals == 5 || dayDecimals == 6) {
        const int year = std::stoi(date.substr(0, 4)), month = std::stoi(date.substr(5, 2));
        double jd = 0, t = 0;
        DecimalDayToJD(year, month, &jd, std::stod(date.substr(8)));
        JDToUnixTime(&t, jd);
        char out[kDateTextSize];
        FormatMPCDate(MidTimeStamps(dayDecimals == 5 ? 0 : 1), out, t, t, 0, 0);
        EXPECT_EQ(std::string(out), dayDecimals == 5 ? Trim(date) + " " : date) << name << ": " << line;
        ++dates;
      }

      const std::string ra = Trim(line.substr(32, 12)), dec = Trim(line.substr(44, 12));
      const int raDecimals = Decimals(ra), decDecimals = Decimals(dec);
      if ((raDecimals == 2 || raDecimals == 3) && decDecimals == raDecimals - 1) {
        double raDeg = 0, decDeg = 0;
        ParseRADecText(&raDeg, &decDeg, ra.c_str(), dec.c_str());
        char raOut[kRADecTextSize], decOut[kRADecTextSize];
        const bool high = raDecimals == 3;
        FormatRADec(raOut, true, high, false, false, raDeg);
        FormatRADec(decOut, false, high, false, false, decDeg);
        EXPECT_EQ(std::string(raOut), ra) << name << ": " << line;
        EXPECT_EQ(std::string(decOut), dec) << name << ": " << line;
        ++positions;
      }
    }
  }
  EXPECT_GT(dates, 550);
  EXPECT_GT(positions, 550);
}

// The same three observations in ADES PSV and in 80 columns: the ADES time and degrees give the
// 80-column date text and position, and the time gives the ADES text again.
TEST(ReportTextsRealData, ADESRowsGiveTheirMPCLines) {
  NORVEX_REQUIRE_SHARED_DATA();
  const auto psv = ReadLines(testsupport::SharedDataDir() / "ades" / "digest2_sample_minimal.psv");
  const auto mpc = ReadLines(testsupport::SharedDataDir() / "mpc80" / "digest2_sample_K16S99K.obs");
  ASSERT_EQ(psv.size(), 4u);
  ASSERT_EQ(mpc.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const std::string& row = psv[i + 1];  // trkSub|stn|obsTime|ra|dec|mag|band
    std::vector<std::string> f;
    for (size_t start = 0;;) {
      const size_t bar = row.find('|', start);
      f.push_back(row.substr(start, bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    ASSERT_GE(f.size(), 5u);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    double s = 0;
    ASSERT_EQ(std::sscanf(f[2].c_str(), "%d-%d-%dT%d:%d:%lfZ", &y, &mo, &d, &h, &mi, &s), 6);
    const double t = static_cast<double>(MakeUnixTime(y, mo, d, h, mi, 0)) + s;

    char date[kDateTextSize];
    FormatMPCDate(MidTimeStamps(1), date, t, t, 0, 0);
    EXPECT_EQ(std::string(date), mpc[i].substr(15, 17));
    char iso[kDateTextSize];
    FormatISODateTime(iso, true, true, t);
    EXPECT_EQ(std::string(iso) + "Z", f[2]);

    // The two files were rounded separately: their positions agree to about 0.01 arcseconds,
    // not in every last digit.
    double ra = 0, dec = 0;
    ParseRADecText(&ra, &dec, mpc[i].substr(32, 12).c_str(), mpc[i].substr(44, 12).c_str());
    EXPECT_NEAR(ra, std::stod(f[3]), 1e-5);
    EXPECT_NEAR(dec, std::stod(f[4]), 1e-5);
  }
}
