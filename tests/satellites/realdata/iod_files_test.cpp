// Real IOD observation files and the real sites table: every line read, the values of the first
// line, the magnitudes, a rewrite byte for byte, and the observation sets with their sites.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "satellites/iod_line.h"
#include "satellites/iod_observations.h"
#include "satellites/iod_text.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/sites_list.h"
#include "satellites/tle_fit_obs_set.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace {

std::filesystem::path IodDir() { return testsupport::SharedDataDir() / "iod"; }

// The order fixes the indices used on ReadAll's result: 15 lines of the first file at 0 to 14, 8
// of the second at 15 to 22 and 6 of the third at 23 to 28, 29 in all.
const char* const kFiles[] = {"23908_96029C_site4171_20200316.iod", "21799_91076C_site4172_20180722.iod",
                              "25544_ISS_site4353_20160720.iod"};

// Binary mode keeps line ends as they are in the file, and so also the absence of one after the
// last line.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each line is copied into its own string because callers pass a temporary text, and views into it
// would dangle once this returns.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  ForEachTextLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// The time is in seconds since 1970 UTC, and both angles are in degrees, the right ascension
// included.
struct Reading {
  char code;
  std::string station;
  double time, ra, dec, mag;
};

std::vector<Reading> ReadAll() {
  std::vector<Reading> out;
  for (const char* name : kFiles) {
    for (const std::string& line : Lines(ReadText(IodDir() / name))) {
      Reading r{};
      // A line that cannot be read is reported but still added, so the readings after it keep
      // their indices.
      EXPECT_TRUE(ParseIODLine(line, &r.code, &r.station, &r.time, &r.ra, &r.dec, &r.mag)) << name << ": " << line;
      out.push_back(r);
    }
  }
  return out;
}

TEST(IODFilesRealData, EveryLineIsReadWithItsValues) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string text23908 = ReadText(IodDir() / kFiles[0]);
  ASSERT_NE(text23908.back(), '\n');  // the last line has no line end
  const std::vector<Reading> readings = ReadAll();
  ASSERT_EQ(readings.size(), 29u);

  const Reading& first = readings.front();
  EXPECT_EQ(first.code, '2');
  EXPECT_EQ(first.station, "4171");
  EXPECT_NEAR(first.time, 1584386525.771, 1e-6);  // 2020-03-16 19:22:05.771 UTC
  EXPECT_EQ(Lines(text23908).front().substr(44, 2), "25");
  // (12 + 16.076 / 60) hours times 15 gives 184.019 degrees; the declination is 26 + 6.52 / 60 =
  // 26.108667.
  EXPECT_NEAR(first.ra, 184.019, 1e-9);  // 12h 16.076m
  EXPECT_NEAR(first.dec, 26.108667, 1e-6);  // +26° 06.52'
  EXPECT_EQ(first.mag, 0);
  EXPECT_EQ(readings[14].station, "4171");
  EXPECT_NEAR(readings[14].time, 1584392852.169, 1e-6);  // the line without a line end

  const double issMags[] = {-3.0, -3.0, -3.0, -2.0, -2.0, -1.5};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(readings[23 + i].station, "4353");
    EXPECT_DOUBLE_EQ(readings[23 + i].mag, issMags[i]) << i;
  }

  // The same values whatever the time zone.
  testsupport::ScopedEnv tz("TZ", "Asia/Kolkata");
  // The C library takes up the changed TZ here. India is 5.5 hours ahead of UTC, so a conversion
  // through local time would move the times by 19800 s.
  tzset();
  const std::vector<Reading> again = ReadAll();
  ASSERT_EQ(again.size(), readings.size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].time, readings[i].time) << i;
}

TEST(IODFilesRealData, RewrittenLinesComeBackByteForByte) {
  NORVEX_REQUIRE_SHARED_DATA();
  int count = 0;
  for (const char* name : kFiles) {
    for (const std::string& line : Lines(ReadText(IodDir() / name))) {
      Reading r{};
      ASSERT_TRUE(ParseIODLine(line, &r.code, &r.station, &r.time, &r.ra, &r.dec, &r.mag));
      std::string rewritten = line;
      // Time and angles go through doubles and back to text, so they must round to the very digits
      // they were read from. The line starts as a copy, so columns the call leaves alone match
      // anyway.
      SetIODTimeAndAngles(rewritten, '2', r.time, r.ra, r.dec);
      EXPECT_EQ(rewritten, line) << name;
      ++count;
    }
  }
  // Without this count, empty files would let the loops pass with nothing compared.
  EXPECT_EQ(count, 29);
}

class IODSitesRealData : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so the copy below is not tried without its source, and the
    // test body does not run.
    if (testsupport::SharedDataDir().empty()) GTEST_SKIP() << "shared data folder not found; real-data test not run";
    // Without options copy_file throws if the target exists, so it relies on a folder that holds
    // no sites file yet. appData_ is a member and therefore already constructed at this point.
    std::filesystem::copy_file(IodDir() / "sat_tracking_sites.txt", GetSitesFilePath());
  }
  testsupport::ScopedAppData appData_;
};

TEST_F(IODSitesRealData, StationsAndObservationSets) {
  SiteList sites;
  ASSERT_TRUE(LoadSites(sites));
  const SITE_ENTRY* site = FindSite(sites, "4171");
  ASSERT_NE(site, nullptr);
  EXPECT_DOUBLE_EQ(site->latitude, 52.8344);
  EXPECT_DOUBLE_EQ(site->longitude, 6.3785);
  EXPECT_DOUBLE_EQ(site->height, 10);

  const std::string text23908 = ReadText(IodDir() / kFiles[0]);
  const std::string text21799 = ReadText(IodDir() / kFiles[1]);
  IODObservations observations;
  std::vector<SITE_POSITION> positions;
  std::string error;
  ASSERT_TRUE(ObservationsWithSites(text23908, observations, positions, &error)) << error;
  ASSERT_EQ(observations.size(), 15u);
  ASSERT_EQ(positions.size(), 1u);
  for (size_t i = 1; i < observations.size(); ++i) EXPECT_LT(observations[i - 1].time, observations[i].time);
  // All 15 lines of this text are observations, so the coordinates can only have come from the
  // sites list.
  EXPECT_EQ(observations[0].siteLatitude, 52.8344);

  CReportIODDlg dlg;
  dlg.SetReportText(text23908);
  std::vector<std::string> log;
  TLE_FIT_OBS_SET set;
  ASSERT_TRUE(LoadFitObservations(&dlg, [&](const std::string& line) { log.push_back(line); }, 0, set));
  // The arc runs from the first to the last line: 1584392852.169 - 1584386525.771 = 6326.398 s, or
  // 1.76 hours.
  EXPECT_EQ(log, (std::vector<std::string>{"Found [15] observations across [1] site(s).", "Observation arc=[1.76] hours"}));
  EXPECT_EQ(set.count, 15);

  // Two files together: the later text's station 4171 is site 0, 4172 site 1.
  ASSERT_TRUE(ObservationsWithSites(text21799 + "\n" + text23908, observations, positions, &error)) << error;
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions[0].latitude, 52.8344);
  EXPECT_EQ(positions[1].latitude, 52.3713);
  EXPECT_EQ(positions[1].height, -3);
  // The lines from 4172 come first in the text and are from 2018, yet they end up behind those of
  // 2020. Over several stations the result therefore follows neither text order nor time;
  // siteIndex tells which entry of positions belongs to an observation.
  EXPECT_EQ(observations.front().siteIndex, 0);
  EXPECT_EQ(observations.back().siteIndex, 1);
  EXPECT_EQ(observations.back().line.substr(16, 4), "4172");

  // A station block in the text beats the sites list.
  const std::string withBlock = "4171 XX   50.000000    7.000000   99  Moved\r\n" + text23908;
  // The sites file still lists 4171 at 52.8344 and 10 m. The block differs in both values, so the
  // checks show which source was used.
  ASSERT_TRUE(ObservationsWithSites(withBlock, observations, positions, &error)) << error;
  EXPECT_EQ(positions[0].latitude, 50.0);
  EXPECT_EQ(positions[0].height, 99.0);
}

}  // namespace
