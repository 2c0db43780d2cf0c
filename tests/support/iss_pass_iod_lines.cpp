// ISS IOD lines through the program's chain.
#include "support/iss_pass_iod_lines.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/time_utils.h"
#include "satellites/iod_line.h"
#include "satellites/settings_report_iod.h"
#include "satellites/tle_fit_obs_set.h"
#include "satellites/tle_least_squares_fit.h"
#include "satellites/tle_record.h"

namespace testsupport {

// Each line goes from time to Julian date, site vector, direction and text. Failed expectations
// are recorded in the calling test, but the loop goes on.
std::vector<std::string> IssPassIODLines(int count, const char* station) {
  TLE_RECORD tle{};
  EXPECT_EQ(ParseTLE(kIssLine1, kIssLine2, &tle), 0);
  const SETTINGS_REPORT_IOD settings = DefaultReportIODSettings();
  // Degrees in a radian, since the direction is turned into degrees only for the printed line.
  constexpr double kDegrees = 57.29577951308232;
  std::vector<std::string> lines;
  for (int k = 0; k < count; ++k) {
    // k = 2 gives 1604800162, 32 s after the first line.
    const int64_t t = 1604800130 + 16 * k;
    double jd = 0, latitude = 52.8344, longitude = 6.3785, height = 10, site[3];
    SITE_PAIR pair{};
    UnixTimeToJD(&jd, static_cast<double>(t));
    // The site is computed anew for each time, from the coordinates in kStation4171Line.
    ComputeSiteVectors(&latitude, &longitude, &height, 1, &jd, site, &pair);
    double ra = 0, dec = 0;
    EXPECT_TRUE(ComputeTLEDirection(tle, site, jd, &ra, &dec));
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    SplitUnixTime(t, &year, &month, &day, &hour, &minute, &second);
    lines.push_back(FormatIODLine(settings, station, "25544", "98067A", second, ra * kDegrees, dec * kDegrees, 3.0,
                                  year, month, day, hour, minute));
  }
  return lines;
}

}  // namespace testsupport
