// The ISS element set propagated from a real observing site to three times, against python3-sgp4's
// positions reduced by ERFA.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/time_utils.h"
#include "satellites/artsat_paths.h"
#include "satellites/sites_list.h"
#include "satellites/tle_columns.h"
#include "satellites/tle_propagation.h"
#include "satellites/tle_text_entries.h"
#include "support/erfa_satellite_reduction.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace tle_propagation_realdata_test {

// Runs one propagation request through the program and rebuilds the same directions independently
// from reference satellite positions. The site and the propagator's TLE file must be in place
// before the request. The reference side then gets the same element lines, times and site
// coordinates, so a difference comes from the computation and not from the input. Angles from the
// program are in degrees and those from the reference helpers in radians, which is why the
// comparisons convert.
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kArcsec = kDeg / 3600.0;

TEST(TLEPropagationRealData, IssFromStation4171AgreesWithSgp4AndErfa) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::ScopedAppData appData;
  SiteList sites;
  for (const std::string& line : testsupport::ReadFileLines(testsupport::SharedDataDir() / "iod" / "sat_tracking_sites.txt"))
    ParseSiteLine(line, sites);
  const SITE_ENTRY* site = FindSite(sites, "4171");
  ASSERT_NE(site, nullptr);
  OBSERVATORY_INFO profile{};
  profile.latitude = site->latitude;
  profile.longitude = site->longitude;
  profile.height_in_meters = site->height;

  const std::string iss = testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "tle" / "ISS_25544_2020-11-07.tle");
  // The query itself carries no element set, so the file has to be written before the request is
  // made.
  testsupport::WriteBinaryFile(GetTLEPropagatorFilePath(), iss);
  const std::vector<TLE_TEXT_ENTRY> entries = ReadTLETextEntries(iss);
  ASSERT_EQ(entries.size(), 1u);

  ARTSAT_QUERY query;
  // Unix seconds: 23:00:00 on 7 November 2020, then 00:02:05 and 01:00:00.5 the next day. They
  // cross midnight and include a fraction of a second.
  query.timePoints = {1604790000.0, 1604793725.0, 1604797200.5};
  ASSERT_TRUE(PropagateRequestTLE(query, &profile));
  ASSERT_EQ(query.results.size(), 1u);
  const ARTSAT_POS& pos = query.results[0];
  EXPECT_STREQ(pos.objectNumber, "25544U");
  EXPECT_STREQ(pos.name, "ISS (ZARYA)             \r\n");
  ASSERT_EQ(pos.ephPoints.size(), 3u);

  // Entries keep their line ends, so these are cut off before the lines become script arguments.
  std::vector<std::string> args{std::string(TLELineUpToEnd(entries[0].line1)),
                                std::string(TLELineUpToEnd(entries[0].line2))};
  // Six decimals are written, so the half second survives as 1604797200.500000.
  for (double t : query.timePoints) args.push_back(std::to_string(t));
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "satellites" / "sgp4_teme_states.py", args);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::vector<double> states = testsupport::NumbersOf(r.out);
  ASSERT_EQ(states.size(), 9u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    double jd = 0;
    UnixTimeToJD(&jd, query.timePoints[i]);
    // Three coordinates per time, nine in all: time i starts at index 3 * i.
    const double* satellite = &states[3 * i];
    double siteOfDate[3], topocentric[3];
    testsupport::ErfaSiteOfDate(jd, site->latitude, site->longitude, site->height, siteOfDate);
    for (int k = 0; k < 3; ++k) topocentric[k] = satellite[k] - siteOfDate[k];
    double ra = 0, dec = 0, azimuth = 0, altitude = 0;
    testsupport::ErfaCatalogueDirection(topocentric, jd, &ra, &dec);
    testsupport::HorizonOfSatellite(satellite, jd, site->latitude, site->longitude, site->height, &azimuth, &altitude);
    const ARTSAT_EPH_POINT p = pos.ephPoints[i];
    // The remainder handles the wrap at 0/360 degrees: 359.999 against 0.001 differs by -0.002.
    // The cosine turns a right ascension difference into an arc on the sky, so the tolerance means
    // the same at any declination.
    EXPECT_NEAR(std::remainder(p.ra * kDeg - ra, 2 * std::numbers::pi) * std::cos(dec), 0.0, 15 * kArcsec);
    EXPECT_NEAR(p.dec * kDeg, dec, 15 * kArcsec);
    // An azimuth difference shrinks on the sky towards the zenith, hence the cosine of the
    // altitude.
    EXPECT_NEAR(std::remainder(p.azimuth - azimuth / kDeg, 360.0) * std::cos(altitude), 0.0, 0.05);
    EXPECT_NEAR(p.altitude, altitude / kDeg, 0.05);
    EXPECT_NEAR(p.range, eraPm(topocentric), 1.0);
    EXPECT_NEAR(pos.times[i], query.timePoints[i], 1e-3);
  }
}

}  // namespace tle_propagation_realdata_test
