// The satellite viewer's three settings records against bytes written by hand, the time grids of
// its queries, and the sub-satellite point against ERFA's 1982 sidereal time.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/sub_satellite_point.h"
#include "core/time_utils.h"
#include "satellites/plot_sat_time_grid.h"
#include "satellites/settings_plot_sat.h"
#include "satellites/settings_plot_sat_control.h"
#include "satellites/settings_plot_sat_heatmap.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace plot_sat_settings_test {

using testsupport::PutBytesAt;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A settings file: the version word, then the record's bytes.
std::vector<uint8_t> SettingsBytes(uint32_t version, const std::vector<uint8_t>& record) {
  // The vector already holds four bytes when PutBytesAt fills them, and the record follows
  // directly, so record offset 12 in the tests below is file offset 16.
  std::vector<uint8_t> bytes(4);
  PutBytesAt(bytes, 0, version);
  bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

// The 16-byte record keeps its five options in bytes 1 to 5 and the zoom in four bytes from 12,
// low byte first: 64, 0, 0, 0 reads as 64. Byte 0 and the number at byte 8 are in the file but
// have no field checked here.
TEST(PlotSatSettings, ViewerRecordFromHandWrittenBytes) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("settings_plot_sat.dat");
  SETTINGS_PLOT_SAT settings;
  // No file exists yet, so the load returns false. What it leaves in the object is saved next,
  // which makes the bytes compared below the defaults.
  EXPECT_FALSE(LoadPlotSatSettings(&settings));
  ASSERT_TRUE(SavePlotSatSettings(settings));
  EXPECT_EQ(ReadBytes(path), SettingsBytes(0x2000C, {0, 0, 1, 1, 1, 1, 0, 0, 7, 0, 0, 0, 32, 0, 0, 0}))
      << "defaults: shadow off, four options on, zoom 32";

  // Shadow on, terminator off, home on, labels off, sub-satellite on, zoom 64.
  WriteBytes(path, SettingsBytes(0x2000C, {9, 1, 0, 1, 0, 1, 0, 0, 3, 0, 0, 0, 64, 0, 0, 0}));
  ASSERT_TRUE(LoadPlotSatSettings(&settings));
  EXPECT_EQ(settings.shadow, 1);
  EXPECT_EQ(settings.terminator, 0);
  EXPECT_EQ(settings.home, 1);
  EXPECT_EQ(settings.objectLabels, 0);
  EXPECT_EQ(settings.subSatellite, 1);
  EXPECT_EQ(settings.zoom, 64);

  // Only the version word differs from the file just loaded. The object still holds shadow 1 and
  // zoom 64 from that load, so the values below show that a refused file brings the defaults back
  // instead of keeping the earlier settings.
  WriteBytes(path, SettingsBytes(0x2000B, {9, 1, 0, 1, 0, 1, 0, 0, 3, 0, 0, 0, 64, 0, 0, 0}));
  EXPECT_FALSE(LoadPlotSatSettings(&settings)) << "another version word";
  EXPECT_EQ(settings.shadow, 0);
  EXPECT_EQ(settings.terminator, 1);
  EXPECT_EQ(settings.objectLabels, 1);
  EXPECT_EQ(settings.zoom, 32);
  // The version word matches, but only six of the 16 record bytes follow it. The options are all
  // present and the zoom is not; the load refuses the record as a whole.
  WriteBytes(path, SettingsBytes(0x2000C, {9, 1, 0, 1, 0, 1}));
  EXPECT_FALSE(LoadPlotSatSettings(&settings)) << "a short record";
  EXPECT_EQ(settings.zoom, 32);
}

TEST(PlotSatSettings, ControlRecordFromHandWrittenBytes) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("settings_plot_sat_control.dat");
  SETTINGS_PLOT_SAT_CONTROL settings;
  // The current time is an argument of the load, so the default start text can be compared with a
  // fixed string.
  const int64_t now = MakeUnixTime(2021, 6, 1, 2, 3, 4);
  EXPECT_FALSE(LoadPlotSatControlSettings(&settings, now));
  ASSERT_TRUE(SavePlotSatControlSettings(settings));
  // The start text fills bytes 0 to 127, the UTC flag is byte 128, the plot type starts at 140 and
  // the animation mode at 700. The whole file is compared, so every byte not set here, including
  // the rest of the text field, must be saved as zero.
  std::vector<uint8_t> defaults(720, 0);
  const std::string start = "2021-06-01 02:03:04";
  std::copy(start.begin(), start.end(), defaults.begin());
  defaults[128] = 1;
  PutBytesAt<int32_t>(defaults, 140, 100);
  PutBytesAt<int32_t>(defaults, 700, 103);
  EXPECT_EQ(ReadBytes(path), SettingsBytes(0x20002, defaults));

  std::vector<uint8_t> record(720, 0);
  const std::string text = "2020-11-08 12:00:00";
  std::copy(text.begin(), text.end(), record.begin());
  // Bytes 19 to 127 leave no zero anywhere in the 128-byte field. A length of 127 after loading
  // means that the last byte was replaced by the terminator, without which reading the text would
  // run on into the fields behind it.
  std::fill(record.begin() + 19, record.begin() + 128, 'x');  // an unterminated text field
  record[128] = 0;
  PutBytesAt<int32_t>(record, 132, 90);
  PutBytesAt<int32_t>(record, 136, 2);
  PutBytesAt<int32_t>(record, 140, 103);
  PutBytesAt<int32_t>(record, 144, 7);
  record[696] = 1;
  record[697] = 1;
  PutBytesAt<int32_t>(record, 700, 105);
  WriteBytes(path, SettingsBytes(0x20002, record));
  ASSERT_TRUE(LoadPlotSatControlSettings(&settings, now));
  EXPECT_EQ(std::string(settings.startText).substr(0, 19), text);
  EXPECT_EQ(std::string(settings.startText).size(), 127u) << "the text ends inside its field";
  EXPECT_EQ(settings.utc, 0);
  EXPECT_EQ(settings.orbitLength, 90);
  EXPECT_EQ(settings.utcOffset, 2);
  EXPECT_EQ(settings.plotType, 103);
  EXPECT_EQ(settings.stepIndex, 7);
  EXPECT_EQ(settings.now, 1);
  EXPECT_EQ(settings.animateNow, 1);
  EXPECT_EQ(settings.animationMode, 105);

  // The record is the valid one from above, so the version word alone causes the refusal. The
  // start text then comes from the time passed in again, not from the file.
  WriteBytes(path, SettingsBytes(0x20001, record));
  EXPECT_FALSE(LoadPlotSatControlSettings(&settings, now));
  EXPECT_EQ(std::string(settings.startText), start);
  EXPECT_EQ(settings.animationMode, 103);
}

TEST(PlotSatSettings, HeatmapRecordFromHandWrittenBytes) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("settings_plot_sat_heatmap.dat");
  SETTINGS_PLOT_SAT_HEATMAP settings;
  EXPECT_FALSE(LoadPlotSatHeatmapSettings(&settings));
  ASSERT_TRUE(SavePlotSatHeatmapSettings(settings));
  // Three four-byte numbers: slot 0, minimum count 1, maximum count 10.
  EXPECT_EQ(ReadBytes(path), SettingsBytes(0x1FFFF, {0, 0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 0}));
  WriteBytes(path, SettingsBytes(0x1FFFF, {2, 0, 0, 0, 5, 0, 0, 0, 200, 0, 0, 0}));
  ASSERT_TRUE(LoadPlotSatHeatmapSettings(&settings));
  EXPECT_EQ(settings.slot, 2);
  EXPECT_EQ(settings.minCount, 5);
  EXPECT_EQ(settings.maxCount, 200);
  // This version word is higher than the accepted one, while the viewer's test tries a lower one.
  // A newer file is refused too, and the defaults replace the 2, 5 and 200 loaded before.
  WriteBytes(path, SettingsBytes(0x20000, {2, 0, 0, 0, 5, 0, 0, 0, 200, 0, 0, 0}));
  EXPECT_FALSE(LoadPlotSatHeatmapSettings(&settings));
  EXPECT_EQ(settings.slot, 0);
  EXPECT_EQ(settings.minCount, 1);
  EXPECT_EQ(settings.maxCount, 10);
}

TEST(PlotSatSettings, AnimationSpeedsOfTheModes) {
  // Modes 100 to 106 run from fast backward to fast forward around 103, which stands still. The
  // neighbours 99 and 107 check that a mode outside the range also gives speed 0.
  const std::pair<int32_t, double> cases[] = {{99, 0}, {100, -5}, {101, -2}, {102, -1}, {103, 0},
                                              {104, 1}, {105, 2},  {106, 5},  {107, 0}};
  for (const auto& [mode, speed] : cases) EXPECT_EQ(PlotSatAnimationSpeed(mode), speed) << mode;
}

// Each grid starts an hour before T and ends with the first point beyond its span. For the first
// row that is (3600 + 86460) / 60 = 1501 steps, hence 1502 points.
TEST(PlotSatTimeGrid, TrackGridsOfTheOrbitLengthsAndSteps) {
  const double T = 1604793600.0;  // 2020-11-08 00:00:00 UTC
  const struct {
    int orbitLength, stepMinutes;
    size_t count;
    double last;  // seconds after T
    // Index of the point that falls on T itself: the leading hour divided by the step, so 3600 /
    // 180 = 20 for the 3-minute grid.
    int32_t referenceIndex;
  } cases[] = {
      {0, 1, 1502, 86460, 60},      // the defaults: the first point beyond one day
      {90, 1, 1502, 86460, 60},
      {4320, 1, 1462, 259380, 20},  // three days at 3-minute steps
      {1440, 10, 152, 87000, 6},
      {720, 60, 27, 90000, 1},
      {0, 0, 1502, 86460, 60},  // a stored step index outside 0..2 gives 0 minutes: 1-minute steps
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.orbitLength) + " min at " + std::to_string(c.stepMinutes));
    ARTSAT_QUERY query;
    FillTLETimePoints(&query, T, c.orbitLength, c.stepMinutes);
    ASSERT_EQ(query.timePoints.size(), c.count);
    EXPECT_EQ(query.pointCount, static_cast<int32_t>(c.count));
    EXPECT_EQ(query.timePoints.front(), T - 3600);
    EXPECT_EQ(query.timePoints.back(), T + c.last);
    // The point before the last is still within the span, so exactly one point lies past it. Orbit
    // lengths below a day are held to the full day as well.
    EXPECT_LE(query.timePoints[c.count - 2] - T, c.orbitLength == 4320 ? 259200 : 86400);
    EXPECT_EQ(query.referenceIndex, c.referenceIndex);
    EXPECT_EQ(query.orbitLength, c.orbitLength);
    EXPECT_EQ(query.referenceTime, T);
  }
}

// Unlike the track grids, this one starts at T itself and ends exactly on the day's end. Its 600
// points enclose 599 intervals of about 144.24 s.
TEST(PlotSatTimeGrid, HeatmapDayOf600Points) {
  const double T = 1604793600.0;
  ARTSAT_QUERY query;
  FillHeatmapTimePoints(&query, T);
  ASSERT_EQ(query.timePoints.size(), 600u);
  EXPECT_EQ(query.pointCount, 600);
  EXPECT_EQ(query.timePoints.front(), T);
  EXPECT_EQ(query.timePoints.back(), T + 86400);
  // Doubles near 1.6e9 are about 2.4e-7 apart, so the step can't be compared exactly.
  EXPECT_NEAR(query.timePoints[1] - T, 86400.0 / 599, 1e-6);
}

// Positions around the globe at times across the day and the years: latitude, longitude and
// height from the position turned by ERFA's 1982 Greenwich mean sidereal time.
TEST(SubSatellitePoint, AgreesWithErfaGmst82) {
  const struct {
    double x, y, z, t;
  } cases[] = {
      {6778, 0, 0, 946728000},            {-4000, 3000, 4500, 1604793600.5},
      {100, -6800, -300, 1234567890.25},  {-4000, -3000, -6000, 1893456000},
      {42164, 10, 0, 631152000},          {1, 1, 7000, 1700000000},
  };
  for (const auto& c : cases) {
    double jd = 0;
    UnixTimeToJD(&jd, c.t);
    double latitude = 0, longitude = 0, height = 0;
    SubSatellitePoint(&latitude, &longitude, &height, c.x, c.y, c.z, jd);
    // ERFA takes the date in two parts. It gets the same jd as the function under test, so both
    // turn the Earth by the same instant.
    const double gmst = eraGmst82(2400000.5, jd - 2400000.5);
    double expectedLon = (std::atan2(c.y, c.x) - gmst) * 180 / M_PI;
    // The difference of the angles can reach down to about -540 degrees; remainder folds it into
    // -180 to 180.
    expectedLon = std::remainder(expectedLon, 360.0);
    const double rho = std::hypot(c.x, c.y);
    EXPECT_NEAR(latitude, std::atan2(c.z, rho) * 180 / M_PI, 1e-9) << c.t;
    // The difference is folded as well, so that -180 and 180, the same meridian, count as equal.
    EXPECT_NEAR(std::remainder(longitude - expectedLon, 360.0), 0, 1e-6) << c.t;
    EXPECT_GE(longitude, -180);
    EXPECT_LE(longitude, 180);
    // Height is measured from a sphere of 6371 km, not an ellipsoid: 6778 km from the centre gives
    // 407 km.
    EXPECT_NEAR(height, std::hypot(rho, c.z) - 6371, 1e-9);
  }
}

}  // namespace plot_sat_settings_test
