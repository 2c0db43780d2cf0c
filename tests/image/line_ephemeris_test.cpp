// Ephemeris lines: placing in the first image, unpacking the orbit service's blocks, the nearest
// line, interpolation and the day text.
#include "image/line_ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "support/ephemeris_bytes.h"
#include "image/wcs_solution.h"
#include "support/angles.h"

namespace {

using ephemerisbytes::BlockBytes;
using ephemerisbytes::Record;
using testsupport::kDeg;


// A TAN solution at (ra0, 0) with the reference point on pixel (0, 0), north up, east left,
// scale arcseconds per pixel.
WCS_SOLUTION EquatorSolution(double ra0, double scale) {
  WCS_SOLUTION w{};
  w.kind = WCS_KIND_LINEAR;
  w.CRVAL1 = ra0;
  w.CD1_1 = -scale / 3600;
  w.CD2_2 = scale / 3600;
  WcsInvertCD(&w);
  return w;
}

TEST(LineEphemeris, PlacementTellsInsideOutsideAndNoPlateSolution) {
  const double ra0 = 120, scale = 2;
  const WCS_SOLUTION w = EquatorSolution(ra0, scale);
  const int width = 100, height = 80;
  // Gnomonic projection on the equator: x = -tan(ra - ra0) / scale, y = tan(dec) / scale (radians
  // per pixel), so each pixel position has its sky position in closed form.
  const double perPixel = scale / 3600 * kDeg;
  auto raOfX = [&](double x) { return ra0 - std::atan(x * perPixel) / kDeg; };
  struct Case {
    double x, y;
    int inImage;
  };
  const Case cases[] = {
      {0.25, 0.25, EPH_IN_IMAGE_INSIDE},
      {width - 0.5, 40, EPH_IN_IMAGE_INSIDE},
      {width + 1e-6, 40, EPH_IN_IMAGE_OUTSIDE},
      {50, height - 0.5, EPH_IN_IMAGE_INSIDE},
      {50, height + 1e-6, EPH_IN_IMAGE_OUTSIDE},
      {50, -1e-6, EPH_IN_IMAGE_OUTSIDE},
      {-0.01, 10, EPH_IN_IMAGE_OUTSIDE},
  };
  for (const Case& c : cases) {
    LINE_EPHEMERIS line{};
    line.ra = raOfX(c.x);
    // On the meridian of the point, y = tan(dec) / cos(ra - ra0) in the projection plane.
    line.dec = std::atan(c.y * perPixel * std::cos((line.ra - ra0) * kDeg)) / kDeg;
    PlaceEphemerisLine(line, &w, width, height);
    EXPECT_NEAR(line.pixelX, c.x, 1e-6) << c.x << "," << c.y;
    EXPECT_NEAR(line.pixelY, c.y, 1e-6) << c.x << "," << c.y;
    EXPECT_EQ(line.inImage, c.inImage) << c.x << "," << c.y;
  }
  LINE_EPHEMERIS unsolved{};
  unsolved.ra = ra0;
  PlaceEphemerisLine(unsolved, nullptr, width, height);
  EXPECT_EQ(unsolved.pixelX, -1);
  EXPECT_EQ(unsolved.pixelY, -1);
  EXPECT_EQ(unsolved.inImage, EPH_IN_IMAGE_NO_WCS);
}

TEST(LineEphemeris, BlockRecordsBecomeLinesAtTheirOffsets) {
  Record a;
  a.ra = 120.5;
  a.dec = 0.01;
  a.jd = 2460000.5;  // 2023-02-25 00:00 UTC
  Record b = a;
  b.ra = 121;
  b.jd = 2460000.75;
  const std::vector<uint8_t> block = BlockBytes({a, b});
  std::vector<LINE_EPHEMERIS> lines;
  ASSERT_TRUE(UnpackEphemerisBlock(block, lines, nullptr, 100, 80));
  ASSERT_EQ(lines.size(), 2u);
  const LINE_EPHEMERIS& l = lines[0];
  EXPECT_EQ(l.ra, 120.5);
  EXPECT_EQ(l.dec, 0.01);
  EXPECT_EQ(l.magVis, a.mag);
  EXPECT_EQ(l.motionRate, a.rate);
  EXPECT_EQ(l.motionPA, a.angle);
  EXPECT_EQ(l.delta, a.delta);
  EXPECT_EQ(l.r, a.r);
  EXPECT_EQ(l.phase, a.phase);
  EXPECT_EQ(l.pabLon, a.pabLon);
  EXPECT_EQ(l.pabLat, a.pabLat);
  EXPECT_EQ(l.psAng, a.psAng);
  EXPECT_EQ(l.psAMV, a.psAMV);
  EXPECT_EQ(l.elevation, a.elevation);
  EXPECT_EQ(l.azimuth, a.azimuth);
  EXPECT_EQ(l.sunAlt, a.sunAlt);
  EXPECT_EQ(l.sunAz, a.sunAz);
  EXPECT_EQ(l.moonAlt, a.moonAlt);
  EXPECT_EQ(l.moonAz, a.moonAz);
  EXPECT_NEAR(l.time, 1677283200.0, 1e-3);
  EXPECT_NEAR(lines[1].time, 1677304800.0, 1e-3);
  EXPECT_EQ(l.inImage, EPH_IN_IMAGE_NO_WCS);
  EXPECT_EQ(l.reserved, 0);
}

TEST(LineEphemeris, BadBlocksAppendNothing) {
  Record a;
  std::vector<uint8_t> wrongVersion = BlockBytes({a});
  wrongVersion[0] = 0xFE;
  std::vector<uint8_t> zeroCount = BlockBytes({a});
  std::memset(zeroCount.data() + 4, 0, 4);
  std::vector<uint8_t> countTooLarge = BlockBytes({a});
  countTooLarge[4] = 2;  // two records declared, one present
  std::vector<uint8_t> tooManyRecords = BlockBytes({a});
  const uint32_t tooMany = 10000000;
  std::memcpy(tooManyRecords.data() + 4, &tooMany, 4);
  std::vector<uint8_t> headerOnly = BlockBytes({a});
  headerOnly.resize(6);
  for (const std::vector<uint8_t>* block : {&wrongVersion, &zeroCount, &countTooLarge, &tooManyRecords, &headerOnly}) {
    std::vector<LINE_EPHEMERIS> lines(1);
    EXPECT_FALSE(UnpackEphemerisBlock(*block, lines, nullptr, 10, 10));
    EXPECT_EQ(lines.size(), 1u);
  }
}

std::vector<LINE_EPHEMERIS> LinesAt(const std::vector<double>& times) {
  std::vector<LINE_EPHEMERIS> lines;
  for (size_t i = 0; i < times.size(); ++i) {
    LINE_EPHEMERIS line{};
    line.time = times[i];
    line.ra = 100 + static_cast<double>(i);
    line.pixelX = 10.0 * static_cast<double>(i);
    line.inImage = static_cast<int32_t>(i);
    lines.push_back(line);
  }
  return lines;
}

TEST(LineEphemeris, NearestLineTakesTheEarlierOfEqualDistances) {
  const auto lines = LinesAt({0, 600, 1200});
  struct Case {
    double t;
    int index;
  };
  const Case cases[] = {{-500, 0}, {299, 0}, {300, 0}, {301, 1}, {900, 1}, {5000, 2}};
  for (const Case& c : cases) EXPECT_EQ(NearestEphemerisLine(lines, c.t), c.index) << c.t;
  EXPECT_EQ(NearestEphemerisLine({}, 0), -1);
}

TEST(LineEphemeris, InterpolationWeighsTheLinesAroundTheTime) {
  const auto lines = LinesAt({0, 600});
  LINE_EPHEMERIS out{};
  // t = 250: A is the line nearest 190 (0), B the line nearest 310 (600); w = 1 - 250 / 600.
  ASSERT_TRUE(InterpolateEphemerisLines(lines, 250, &out));
  const double w = 7.0 / 12;
  EXPECT_NEAR(out.ra, 100 * w + 101 * (1 - w), 1e-12);
  EXPECT_NEAR(out.pixelX, 10 * (1 - w), 1e-12);
  EXPECT_NEAR(out.time, 600 * (1 - w), 1e-9);
  EXPECT_EQ(out.inImage, 0) << "A weighs more";
  ASSERT_TRUE(InterpolateEphemerisLines(lines, 400, &out));
  EXPECT_EQ(out.inImage, 1) << "B weighs more";
  // More than a minute before the first line: A and B are both that line.
  ASSERT_TRUE(InterpolateEphemerisLines(lines, -3600, &out));
  EXPECT_EQ(out.ra, 100);
  EXPECT_EQ(out.time, 0);
  // On a line's time exactly: that line.
  ASSERT_TRUE(InterpolateEphemerisLines(LinesAt({500}), 500, &out));
  EXPECT_EQ(out.ra, 100);
  EXPECT_FALSE(InterpolateEphemerisLines({}, 0, &out));
}

TEST(LineEphemeris, DayTextOfALine) {
  LINE_EPHEMERIS line{};
  line.time = 1677283200.0 + 43200 + 1.5;  // 2023-02-25 12:00:01.5 UTC
  EXPECT_EQ(FormatEphemerisDay(&line), "2023 2 25.500017");
  EXPECT_EQ(FormatEphemerisDay(nullptr), "---");
}

}  // namespace
