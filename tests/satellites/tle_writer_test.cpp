// The TLE line writers: checksum column, line 2 rewritten from a record, and the initial TLE's
// fixed fields.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "satellites/tle_record.h"
#include "satellites/tle_writer.h"

namespace tle_writer_test {

// TLE_RECORD and INITIAL_TLE_WORK take angles in radians, while the lines show degrees.
constexpr double kDeg = std::numbers::pi / 180.0;

TEST(TLEWriterTest, ChecksumCountsDigitsAndMinusSignsAndEndsTheLineAtColumn69) {
  struct Case {
    std::string line;
    std::string expected;
  };
  // The digits 1 to 9 once and two '-' give (45 + 2) mod 10 = 7; letters, '+' and '.' count 0.
  const std::string digits = "1 23456789-ABC-" + std::string(53, ' ');
  // digits is 15 characters plus 53 blanks, 68 in all, so the checksum lands in column 69 whether
  // the input stops before it, holds an old checksum there or runs on past it. The empty line
  // becomes 68 blanks and a sum of 0.
  const Case cases[] = {
      {digits, digits + "7"},
      {digits + "3", digits + "7"},               // an old checksum is replaced
      {digits + "9 trailing text", digits + "7"},  // the line ends at column 69
      {"1 +.Z", "1 +.Z" + std::string(63, ' ') + "1"},  // short lines are padded with blanks
      {"", std::string(68, ' ') + "0"},
  };
  for (const Case& c : cases) {
    // ComputeTLEChecksum rewrites its argument, so it works on a copy and c.line stays available
    // for the failure message.
    std::string line = c.line;
    ComputeTLEChecksum(&line);
    EXPECT_EQ(line, c.expected) << c.line;
    EXPECT_EQ(line.size(), 69u);
  }
}

TEST(TLEWriterTest, WriteTLEKeepsTheFirstEightColumnsAndRoundTripsThroughTheParser) {
  const std::string line1 = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994";
  const std::string line2 = "2 25544  51.6471 357.1945 0001957  93.0945 269.7966 15.49392855254302";
  TLE_RECORD tle{};
  ASSERT_EQ(ParseTLE(line1, line2, &tle), kTLEValid);
  tle.inclination = 97.1234 * kDeg;
  tle.node = 5.5 * kDeg;
  tle.eccentricity = 0.0123456;
  // Just below a full turn: four decimals must give 359.9999, not round up to 360.0000.
  tle.arg_perigee = 359.99994 * kDeg;
  tle.mean_anomaly = 0.25 * kDeg;
  // The record's mean motion is in radians per minute: 14.25 revolutions a day times 2 pi over
  // 1440 minutes is about 0.0622.
  tle.mean_motion = 14.25 * 2 * std::numbers::pi / 1440.0;

  std::string written = "2 99999X garbage that is replaced";
  WriteTLE(tle, &written);
  // "2 99999X" survives from the old text and the rest is rebuilt from the record. The digits add
  // up to 176, so the last column is 6; the 0 before it belongs to the revolution number.
  EXPECT_EQ(written, "2 99999X 97.1234   5.5000 0123456 359.9999   0.2500 14.25000000    06");
  EXPECT_EQ(CheckTLELine(written), 0);

  // An eccentricity that is not a number shows as such, not as a circular orbit.
  TLE_RECORD broken = tle;
  broken.eccentricity = std::nan("");
  written = line2;
  WriteTLE(broken, &written);
  // Columns 27 to 34 are the seven eccentricity digits and the blank after them; the text is
  // padded so that the later columns keep their places.
  EXPECT_EQ(written.substr(26, 8), "nan     ");
  EXPECT_EQ(written.size(), 69u);

  written = line2;
  WriteTLE(tle, &written);
  EXPECT_EQ(written.substr(0, 8), "2 25544 ");
  TLE_RECORD back{};
  ASSERT_EQ(ParseTLE(line1, written, &back), kTLEValid);
  // The line holds four decimals of a degree, so the angle comes back rounded by up to 0.00005
  // degrees; the eccentricity and mean motion chosen above fit their columns exactly and allow
  // much tighter bounds.
  EXPECT_NEAR(back.inclination, tle.inclination, 1e-4 * kDeg);
  EXPECT_NEAR(back.eccentricity, 0.0123456, 1e-12);
  EXPECT_NEAR(back.mean_motion, tle.mean_motion, 1e-12);
}

TEST(TLEWriterTest, InitialTLEHasFixedFieldsAndValidChecksums) {
  INITIAL_TLE_WORK work;
  std::snprintf(work.satellite_number, sizeof work.satellite_number, "%s", "25544");
  work.epoch = 2459161.43274306;  // 2020-11-07 22:23:09 UTC, day 312
  work.inclination = 51.6471 * kDeg;
  work.node = 357.1945 * kDeg;
  work.eccentricity = 0.0123456;
  work.arg_perigee = 93.0945 * kDeg;
  work.mean_anomaly = 269.7966 * kDeg;
  // Revolutions per day here, unlike the radians per minute of TLE_RECORD.
  work.mean_motion = 15.49392855;
  WriteInitialTLE(&work);
  EXPECT_EQ(work.output_line1,
            "1 25544U 0000000  20312.93274306 0.00000087  00000-0  50000-4 0    09");
  EXPECT_EQ(work.output_line2,
            "2 25544  51.6471 357.1945 0123456  93.0945 269.7966 15.49392855    07");
  EXPECT_EQ(CheckTLELine(work.output_line1), 0);
  EXPECT_EQ(CheckTLELine(work.output_line2), 0);
  TLE_RECORD tle{};
  ASSERT_EQ(ParseTLE(work.output_line1, work.output_line2, &tle), kTLEValid);
  EXPECT_NEAR(tle.epoch, work.epoch, 1e-7);
  EXPECT_NEAR(tle.bstar, 0.5e-4, 1e-12);
  EXPECT_EQ(tle.catalogue_number, 25544);
}

}  // namespace tle_writer_test
