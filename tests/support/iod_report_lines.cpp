// Reading an IOD report file back.
#include "support/iod_report_lines.h"

#include <fstream>

#include "satellites/iod_line.h"

namespace testsupport {

std::vector<IODReportLine> ReadIODReportLines(const std::string& path) {
  std::vector<IODReportLine> lines;
  std::ifstream file(path);
  for (std::string text; std::getline(file, text);) {
    IODReportLine line;
    char code = 0;
    // Titles, blank lines and whatever else the parser rejects are skipped. The parser also hands
    // back a code, which the result does not keep.
    if (!ParseIODLine(text, &code, &line.station, &line.time, &line.ra, &line.dec, &line.mag)) continue;
    line.text = text;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace testsupport
