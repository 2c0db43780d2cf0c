// Lines of the observatory-code list, the look-up by code and the geodetic conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "orbits/obs_codes.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

// Feeds hand-written list lines and a small temporary file to the observatory-code parser, loader
// and finder, and checks the geodetic conversion by itself. ParseObsCodeLine appends to the list
// it is given and leaves it alone when a line holds no observatory, so the tests read the outcome
// from the list's size and entries. Parsed places are compared in degrees and metres, while the
// conversion works in radians and in units of the equatorial radius, passed as 1.0.
TEST(ObsCodes, LinesGiveTheirColumns) {
  struct Case {
    const char* line;
    const char* code;
    double longitude, latitude, height;
    const char* name;
  };
  // Latitudes and heights: Borkowski's closed form on a = 1, b = 6356755/6378140 (times a in m).
  const Case cases[] = {
      {"E10 180.0000 1.00000 +0.00000 Equator", "E10", -180.0, 0.0, 0.0, "Equator"},
      {"X01 359.9000 0.60000 +0.80000 North", "X01", 359.9 - 360.0, 53.314, 13711, "North"},
      {"X02 179.9000 0.62000 -0.78000 South\r", "X02", 179.9, -51.707, 0, "South"},
      {"005   2.231000.659891+0.748875Meudon", "005", 2.231, 48.80, 0, "Meudon"},
      {"C51                           WISE", "C51", 0.0, 0.0, 0.0, "WISE"},
  };
  // Longitudes from 180 up come back 360 lower: 180.0 gives -180.0 and 359.9 gives -0.1, while
  // 179.9 stays. The Meudon row has no blanks between its numbers, so the fields must be cut by
  // column.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ObsCodeList list;
    ParseObsCodeLine(c.line, &list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].code, c.code);
    EXPECT_EQ(list[0].name, c.name);
    EXPECT_NEAR(list[0].longitude, c.longitude, 1e-12);
    EXPECT_NEAR(list[0].latitude, c.latitude, 0.01);
    // A table height of 0 means that the height is not compared. The X01 point lies sqrt(0.36 +
    // 0.64) = 1 from the centre, about 0.00215 above the ellipsoid, which times 6378140 m is some
    // 13.7 km.
    if (c.height != 0.0) {
      EXPECT_NEAR(list[0].height, c.height, 1.0);
    }
  }
}

TEST(ObsCodes, LinesThatAreNotObservatoriesAreDropped) {
  const char* lines[] = {
      "",
      "005 ",                                        // shorter than 5
      "<pre>",                                       // no name
      "</pre>",
      "Code  Long.   cos      sin    Name",          // the column header
      "1   10.0000 0.60000 +0.80000 One-letter code",
      "X03  10.0000 0.60000 +0.80000 N",             // one-character name
  };
  ObsCodeList list;
  for (const char* line : lines) ParseObsCodeLine(line, &list);
  // The message reads list[0] only when the check fails, and then the list has an entry.
  EXPECT_TRUE(list.empty()) << list[0].code;
}

TEST(ObsCodes, LongNamesAreCut) {
  ObsCodeList list;
  ParseObsCodeLine("X04  10.0000 0.60000 +0.80000 " + std::string(300, 'n'), &list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name.size(), 255u);
}

TEST(ObsCodes, LoadReplacesTheListAndFindMatchesExactly) {
  testsupport::TempDir dir;
  const std::string path = (dir / "obs_codes.txt").string();
  testsupport::WriteBinaryFile(path,
                               "<pre>\r\nCode  Long.   cos      sin    Name\r\n"
                               "G96 249.211280.845107+0.533611Mt. Lemmon Survey\r\n"
                               "g96 249.211280.845107+0.533611Lower case twin\r\n"
                               "G96   0.0000 0.60000 +0.80000 Second G96\r\n</pre>\r\n");
  // Starts with three blank entries: a load that appended would end with six instead of three.
  ObsCodeList list(3);
  ASSERT_TRUE(LoadObsCodes(path, &list));
  ASSERT_EQ(list.size(), 3u);
  // Two lines carry G96; the first in file order must win.
  const OBS_CODE_ENTRY* g96 = FindObsCode(list, "G96");
  ASSERT_NE(g96, nullptr);
  EXPECT_EQ(g96->name, "Mt. Lemmon Survey");
  EXPECT_EQ(FindObsCode(list, "g96")->name, "Lower case twin");
  EXPECT_EQ(FindObsCode(list, "G9"), nullptr);
  EXPECT_EQ(CountObsCodes(path), 3);

  // A failed load also empties the list, so no entries of the earlier file stay behind.
  EXPECT_FALSE(LoadObsCodes((dir / "missing.txt").string(), &list));
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(CountObsCodes((dir / "missing.txt").string()), 0);
}

TEST(ObsCodes, GeodeticConversionCoversTheAxisAndAllQuadrants) {
  const double b = kObsCodePolarRatio;
  double height = 0;
  EXPECT_DOUBLE_EQ(GeocentricToGeodetic(&height, 1.0, b, 0.0, 1.5), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(height, 1.5 - b);
  EXPECT_DOUBLE_EQ(GeocentricToGeodetic(&height, 1.0, b, 0.0, -1.5), -std::numbers::pi / 2);
  const double north = GeocentricToGeodetic(&height, 1.0, b, 0.6, 0.8);
  const double northHeight = height;
  // Mirroring z flips the sign of the latitude and keeps the height; mirroring r gives pi minus
  // the latitude.
  EXPECT_DOUBLE_EQ(GeocentricToGeodetic(&height, 1.0, b, 0.6, -0.8), -north);
  EXPECT_DOUBLE_EQ(height, northHeight);
  EXPECT_DOUBLE_EQ(GeocentricToGeodetic(&height, 1.0, b, -0.6, 0.8), std::numbers::pi - north);
  // A point on the surface has height 0.
  const double phi = 0.7;
  // Builds the surface point from its geodetic latitude phi, so the conversion must return the
  // same phi.
  const double r = std::cos(phi) / std::sqrt(std::cos(phi) * std::cos(phi) + b * b * std::sin(phi) * std::sin(phi));
  const double z = r * std::tan(phi) * b * b;
  EXPECT_NEAR(GeocentricToGeodetic(&height, 1.0, b, r, z), phi, 1e-14);
  EXPECT_NEAR(height, 0.0, 1e-14);
}

}  // namespace
