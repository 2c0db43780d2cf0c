// ISS IOD lines through python3-sgp4 and ERFA.
#include "support/erfa_iss_iod_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "core/time_utils.h"
#include "satellites/iod_line.h"
#include "satellites/settings_report_iod.h"
#include "satellites/tle_columns.h"
#include "satellites/tle_text_entries.h"
#include "support/erfa_satellite_reduction.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace testsupport {

// Lines are appended only after every check has passed, so an early return hands back what was
// read so far with iodLines empty.
ErfaIssObservations ErfaIssIODLines(const std::vector<double>& unixTimes) {
  constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
  ErfaIssObservations pass;
  const std::string iss = ReadBinaryFile(SharedDataDir() / "tle" / "ISS_25544_2020-11-07.tle");
  const std::vector<TLE_TEXT_ENTRY> entries = ReadTLETextEntries(iss);
  EXPECT_EQ(entries.size(), 1u);
  // EXPECT_EQ records a failure but carries on, and ASSERT_EQ cannot be used in a function that
  // returns a value. The explicit return keeps entries[0] from being read when there is none.
  if (entries.size() != 1) return pass;
  pass.tleLine1 = std::string(TLELineUpToEnd(entries[0].line1));
  pass.tleLine2 = std::string(TLELineUpToEnd(entries[0].line2));

  double latitude = 0, longitude = 0, height = 0;
  for (const std::string& line : ReadFileLines(SharedDataDir() / "iod" / "sat_tracking_sites.txt")) {
    // The space after the number keeps longer station numbers that begin with 4171 from matching.
    if (line.rfind("4171 ", 0) != 0) continue;
    pass.stationLine = line;
    char code[16];
    // %*d skips the station number without counting it, so four conversions are expected. %15s
    // leaves room for the terminating zero in `code`.
    EXPECT_EQ(std::sscanf(line.c_str(), "%*d %15s %lf %lf %lf", code, &latitude, &longitude, &height), 4);
  }
  EXPECT_FALSE(pass.stationLine.empty());
  if (pass.stationLine.empty()) return pass;

  std::vector<std::string> args{pass.tleLine1, pass.tleLine2};
  // std::to_string writes six decimals, so the eighths of a second in the pass times reach the
  // script exactly.
  for (double t : unixTimes) args.push_back(std::to_string(t));
  const auto r = RunPythonScript(FixtureDir() / "satellites" / "sgp4_teme_states.py", args);
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::vector<double> states = NumbersOf(r.out);
  // Three coordinates are expected for each time: twelve times need 36 numbers.
  EXPECT_EQ(states.size(), 3 * unixTimes.size());
  if (states.size() != 3 * unixTimes.size()) return pass;

  const SETTINGS_REPORT_IOD settings = DefaultReportIODSettings();
  for (std::size_t i = 0; i < unixTimes.size(); ++i) {
    double jd = 0;
    UnixTimeToJD(&jd, unixTimes[i]);
    double site[3], topocentric[3];
    ErfaSiteOfDate(jd, latitude, longitude, height, site);
    // Site and satellite must be in the same frame and in km here. The difference is the direction
    // from the station instead of from the Earth's centre, which matters greatly for a satellite
    // this low.
    for (int k = 0; k < 3; ++k) topocentric[k] = states[3 * i + k] - site[k];
    double ra = 0, dec = 0;
    ErfaCatalogueDirection(topocentric, jd, &ra, &dec);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The calendar fields come from the whole second and the fraction is added back to the
    // seconds: 1604800130.125 gives 01:48:50 and 0.125, written as second 50.125.
    const int64_t whole = FloorUnixSeconds(unixTimes[i]);
    SplitUnixTime(whole, &year, &month, &day, &hour, &minute, &second);
    pass.iodLines.push_back(FormatIODLine(settings, "4171", "25544", "98067A",
                                          second + (unixTimes[i] - static_cast<double>(whole)), ra * kRadToDeg,
                                          dec * kRadToDeg, 3.0, year, month, day, hour, minute));
  }
  return pass;
}

ErfaIssObservations ErfaIssTwoPasses() {
  std::vector<double> times;
  // The starts are 5820 s (97 minutes) apart, and each pass spans 5 x 16 = 80 s.
  for (double start : {1604800130.125, 1604805950.125}) {
    for (int k = 0; k < 6; ++k) times.push_back(start + 16.0 * k);
  }
  return ErfaIssIODLines(times);
}

std::string IODReportText(const std::string& stationLine, const std::vector<std::string>& iodLines) {
  std::string text = "------ Station ------\r\n" + stationLine + "\r\n------ IOD Lines ------\r\n";
  for (const std::string& line : iodLines) text += line + "\r\n";
  return text;
}

}  // namespace testsupport
