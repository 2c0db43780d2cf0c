// IOD lines of the ISS from an independent chain: python3-sgp4 positions of the ISS element set of
// 2020-11-07, reduced by ERFA to J2000 directions seen from station 4171 and written with the
// program's IOD line writer. Reads the shared real-data folder.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ErfaIssObservations {
  std::string tleLine1, tleLine2;  // the element set the lines are made from
  std::string stationLine;         // station 4171's line of the sites list
  std::vector<std::string> iodLines;
};

// One line per UTC time (seconds since 1970); failures are reported as test failures and leave the
// lines empty.
ErfaIssObservations ErfaIssIODLines(const std::vector<double>& unixTimes);

// Six lines 16 s apart from each of two passes over station 4171 one revolution apart, from
// 2020-11-08 01:48:50.125 and 03:25:50.125 UTC (both above 20 degrees).
ErfaIssObservations ErfaIssTwoPasses();

// An IOD report's text holding the station line and the IOD lines, as the report window shows it.
std::string IODReportText(const std::string& stationLine, const std::vector<std::string>& iodLines);

}  // namespace testsupport
