/*
 * Makes variant orbits by rewriting one fixed-width field of an element line and copying the rest
 * unchanged.
 */
#include "support/variant_orbits.h"

#include <cstdio>
#include <fstream>

namespace testsupport {

std::string ShiftedMeanAnomalyLines(const std::filesystem::path& elementFile, const std::vector<double>& steps) {
  std::ifstream in(elementFile);
  std::string line;
  std::getline(in, line);
  if (line.size() < 35) return {};
  const double m = std::stod(line.substr(26, 9));
  std::string text;
  for (const double step : steps) {
    char field[16];
    // Nine characters wide like the field it replaces, so later columns keep their places.
    std::snprintf(field, sizeof field, "%9.5f", m + step);
    text += line.substr(0, 26) + field + line.substr(35) + "\n";
  }
  return text;
}

}  // namespace testsupport
