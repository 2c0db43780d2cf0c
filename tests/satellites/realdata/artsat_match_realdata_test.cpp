// Satellite queries of real stations through the loopback computation service: a matching query
// (the requested times against ERFA, the request as the service unpacks it, the answer's element
// sets read back with their catalogue numbers) and a position query answered by python3-sgp4.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "satellites/artsat_computation.h"
#include "support/artsat_match_answer.h"
#include "support/artsat_query_harness.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

using testsupport::ArtSatMatchBlock;
using testsupport::ArtSatMatchEntry;
using testsupport::ReadStationTles;
using testsupport::StationTle;

TEST(ArtSatMatchRealData, TwoStationsComeBackWithTheirCatalogueNumbers) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::vector<StationTle> tles = ReadStationTles();
  ASSERT_EQ(tles.size(), 7u);
  testsupport::ArtSatQueryHarness harness;
  harness.host.hasCentre = true;
  harness.host.centreRa = 150.25;
  harness.host.centreDec = -12.5;
  // The answer's two satellites come in two blocks, merged in turn.
  harness.service.SetResult(testsupport::ComputeResultFile(
      700, {ArtSatMatchBlock({ArtSatMatchEntry(tles[0], 301, "98067A")}), ArtSatMatchBlock({ArtSatMatchEntry(tles[1], 0, "11053A")})}));

  ARTSAT_QUERY query;
  query.kind = kArtSatMatch;
  // 2013-03-25 20:00:00 and 20:00:30.5 UTC.
  query.timePoints = {1364241600.0, 1364241630.5};
  ASSERT_TRUE(harness.Run(query));
  ASSERT_EQ(query.results.size(), 2u);
  const ARTSAT_POS& iss = query.results[0];
  EXPECT_STREQ(iss.objectNumber, "25544");
  EXPECT_EQ(iss.groupCode, kArtSatGroupST);
  ASSERT_TRUE(iss.tleInfo.has_value());
  EXPECT_STREQ(iss.tleInfo->catalogNumber, "25544");
  EXPECT_EQ(std::string(iss.tleInfo->line2), tles[0].line2);
  EXPECT_STREQ(iss.tleInfo->designator, "98067A");
  ASSERT_TRUE(query.results[1].tleInfo.has_value());
  EXPECT_STREQ(query.results[1].tleInfo->catalogNumber, "37820");
  EXPECT_EQ(query.results[1].groupCode, 0);
  EXPECT_TRUE(harness.Logged("ComputeArtSatPositions OK."));

  const auto unpacked = harness.Unpacked();
  ASSERT_EQ(unpacked.files.size(), 5u);
  EXPECT_NE(unpacked.files[0].find("LAT="), std::string::npos) << unpacked.files[0];
  // requested-jd.txt: sub-kind, count, centre, then the dates as ERFA makes them.
  std::istringstream jd(unpacked.files[1]);
  std::vector<std::string> lines;
  for (std::string line; std::getline(jd, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "101");
  EXPECT_EQ(lines[1], "2");
  EXPECT_EQ(lines[2], "150.25000000");
  EXPECT_EQ(lines[3], "-12.50000000");
  const double seconds[] = {0.0, 30.5};
  for (int i = 0; i < 2; ++i) {
    double d1 = 0, d2 = 0;
    ASSERT_EQ(eraDtf2d("UTC", 2013, 3, 25, 20, 0, seconds[i], &d1, &d2), 0);
    EXPECT_EQ(lines[4 + i].size(), std::string("2456377.33333333").size()) << lines[4 + i];
    EXPECT_NEAR(std::stod(lines[4 + i]), d1 + d2, 6e-9) << lines[4 + i];
  }
  // A fresh installation asks for known satellites and the classified list, not custom TLEs.
  EXPECT_EQ(unpacked.files[2], "100\r\n101\r\n101\r\n");
}

}  // namespace

namespace {

// A position query of the ISS element set (the propagator's element file) answered by a service
// that propagates with python3-sgp4 from what the request carries: the places that come back at
// the query's times are those that sgp4 gives for these times, so the element set and the dates
// reached the service whole.
TEST(ArtSatPositionsRealData, IssPlacesFromTheRequestAgreeWithSgp4) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::vector<StationTle> tles = ReadStationTles();
  ASSERT_FALSE(tles.empty());
  testsupport::ArtSatQueryHarness harness;
  testsupport::WriteBinaryFile(harness.appData.File("tle_propagator.txt"),
                               tles[0].name + "\r\n" + tles[0].line1 + "\r\n" + tles[0].line2 + "\r\n");
  const auto script = testsupport::FixtureDir() / "satellites" / "sgp4_service.py";
  const std::string work = harness.appData.File("service");
  std::filesystem::create_directories(work);
  harness.service.SetAnswerer([&](const std::string& container) {
    testsupport::WriteBinaryFile(work + "/request.gz", container);
    const auto run = testsupport::RunPythonScript(script, {"serve", work + "/request.gz", work + "/result.dat"});
    EXPECT_TRUE(run.Succeeded()) << run.err << run.error;
    return testsupport::ReadBinaryFile(work + "/result.dat");
  });

  ARTSAT_QUERY query;
  query.kind = kArtSatPropagate;
  // 2013-03-25 20:00:00.25, 20:00:30.5 and 20:05:00 UTC, a day after the element set's epoch.
  query.timePoints = {1364241600.25, 1364241630.5, 1364241900.0};
  ASSERT_TRUE(harness.Run(query));
  ASSERT_EQ(query.results.size(), 1u);
  const ARTSAT_POS& iss = query.results[0];
  EXPECT_STREQ(iss.objectNumber, "25544");
  EXPECT_STREQ(iss.name, "ISS (ZARYA)");
  ASSERT_EQ(iss.pointCount, 3);
  ASSERT_EQ(iss.times.size(), 3u);
  ASSERT_EQ(iss.ephPoints.size(), 3u);

  std::vector<std::string> args = {"at", tles[0].line1, tles[0].line2};
  for (double t : query.timePoints) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", t);
    args.push_back(text);
  }
  const auto reference = testsupport::RunPythonScript(script, args);
  ASSERT_TRUE(reference.Succeeded()) << reference.err;
  const std::vector<double> values = testsupport::NumbersOf(reference.out);
  ASSERT_EQ(values.size(), 9u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The dates travel as "%.8f" Julian dates: within half a millisecond.
    EXPECT_NEAR(iss.times[i], query.timePoints[i], 5e-4);
    // The ISS moves about 7.7 km/s: half a millisecond is 4 m, 0.00004 degrees at its distance.
    EXPECT_NEAR(iss.ephPoints[i].ra, values[3 * i], 1e-4);
    EXPECT_NEAR(iss.ephPoints[i].dec, values[3 * i + 1], 1e-4);
    EXPECT_NEAR(iss.ephPoints[i].range, values[3 * i + 2], 0.01);
  }
  // The three source lines ask for the element sets that follow them only.
  const auto unpacked = harness.Unpacked();
  ASSERT_EQ(unpacked.files.size(), 5u);
  EXPECT_EQ(unpacked.files[2].substr(0, 15), "101\r\n100\r\n100\r\n");
}

}  // namespace
