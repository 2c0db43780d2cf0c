// The observation lines of an IOD report file read back for tests: each accepted line with its
// text, time and J2000 position.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct IODReportLine {
  std::string text;
  std::string station;
  double time = 0;  // UNIX seconds
  double ra = 0, dec = 0, mag = 0;  // degrees; magnitude
};

// Every line of the file that parses as an IOD observation, in file order; empty when the file
// cannot be read.
std::vector<IODReportLine> ReadIODReportLines(const std::string& path);

}  // namespace testsupport
