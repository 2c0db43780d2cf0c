// Reading lines of the orbit program's residual file.
#include "orbits/residual_line.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/file_utils.h"
#include "core/time_utils.h"

namespace {

constexpr size_t kResidualColumns = 12;

std::vector<std::string> SplitResidualColumns(const std::string& line) {
  std::vector<std::string> columns;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    columns.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return columns;
}

template <size_t N>
void CopyResidualText(char (&field)[N], const std::string& text) {
  CopyTextBounded(field, text.c_str(), static_cast<int>(N));
}

}  // namespace

double ParseAngleArcsec(const std::string& text) {
  std::string number;
  bool degrees = false;
  bool minutes = false;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '.') number += c;
    if (c == 'd') degrees = true;
    if (c == '\'') minutes = true;
  }
  if (number.find_first_of("0123456789") == std::string::npos) return 0.0;
  const double value = std::strtod(number.c_str(), nullptr);
  if (degrees) return value * 3600.0;
  if (minutes) return value * 60.0;
  return value;
}

void ParseResidualLine(const std::string& line, const std::string& trackId, ResidualLines* list) {
  const std::vector<std::string> c = SplitResidualColumns(line);
  if (c.size() != kResidualColumns) return;
  FINDORB_RESIDUAL_LINE record{};
  const int year = std::atoi(c[1].c_str());
  const int month = std::atoi(c[2].c_str());
  const double day = std::strtod(c[3].c_str(), nullptr);
  char date[56];
  std::snprintf(date, sizeof date, "%04i %02i %02.5f", year, month, day);
  CopyResidualText(record.date_text, date);
  const double wholeDay = std::floor(day);
  const int seconds = static_cast<int>((day - wholeDay) * 86400.0);
  record.time = MakeUnixTime(year, month, static_cast<int>(wholeDay), seconds / 3600, seconds / 60 % 60, seconds % 60);
  CopyResidualText(record.observation, c[0]);
  record.flag = std::atoi(c[4].c_str()) != 0 ? 1 : 0;
  CopyResidualText(record.station, c[5]);
  CopyResidualText(record.ra, c[6]);
  CopyResidualText(record.dec, c[7]);
  CopyResidualText(record.ra_residual_text, c[8]);
  CopyResidualText(record.dec_residual_text, c[9]);
  CopyResidualText(record.column11, c[10]);
  CopyResidualText(record.column12, c[11]);
  record.ra_residual = ParseAngleArcsec(c[8]);
  record.dec_residual = ParseAngleArcsec(c[9]);
  CopyResidualText(record.track_id, trackId);
  list->push_back(record);
}
