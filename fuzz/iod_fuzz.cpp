// libFuzzer target over the IOD observation reader: any text read; every observation taken lies on
// the sky at a finite time, and every line refused for its angles is named by a line of the text.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "satellites/iod_observations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  IODLineRecords records;
  std::vector<std::string> problems;
  ParseIODObservations(text, records, &problems);
  for (size_t i = 0; i < records.size(); ++i) {
    const IOD_LINE_RECORD& r = records[i];
    if (!(r.ra >= 0 && r.ra < 360) || !(std::fabs(r.dec) <= 90) || !std::isfinite(r.time) || r.time < 1) std::abort();
    if (r.line.size() < 60 || r.station.size() > 4) std::abort();
    if (i > 0 && records[i - 1].time > r.time) std::abort();
  }
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const std::string& problem : problems) {
    if (problem.rfind("line ", 0) != 0) std::abort();
    const long number = std::strtol(problem.c_str() + 5, nullptr, 10);
    if (number < 1 || static_cast<size_t>(number) > lines) std::abort();
  }
  return 0;
}
