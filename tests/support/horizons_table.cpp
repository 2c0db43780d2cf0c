/*
 * Scans a reply's lines for the $$SOE marker, takes the column titles from two lines above it and
 * pairs them by position with the fields of the rows that follow, up to $$EOE or the end of the
 * file. HorizonsNumber then reads one field of such a row by its title.
 */
#include "support/horizons_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/test_paths.h"

namespace testsupport {
namespace {

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  const size_t e = s.find_last_not_of(" \t\r");
  // A blank string has no first character to keep, so it returns early; substr would throw on
  // npos.
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::vector<std::string> SplitComma(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  // "a,,b" gives three fields with an empty middle one; a trailing comma adds no field.
  for (std::string f; std::getline(in, f, ',');) fields.push_back(Trim(f));
  return fields;
}

}  // namespace

std::vector<HorizonsRow> ReadHorizonsTable(const std::string& name) {
  std::ifstream in(SharedDataDir() / "horizons" / name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<HorizonsRow> rows;
  // Starting at 2 keeps lines[i - 2] inside the vector.
  for (size_t i = 2; i < lines.size(); ++i) {
    if (Trim(lines[i]) != "$$SOE") continue;
    const std::vector<std::string> titles = SplitComma(lines[i - 2]);
    for (size_t j = i + 1; j < lines.size() && Trim(lines[j]) != "$$EOE"; ++j) {
      const std::vector<std::string> fields = SplitComma(lines[j]);
      HorizonsRow row;
      for (size_t k = 0; k < titles.size() && k < fields.size(); ++k) row[titles[k]] = fields[k];
      rows.push_back(row);
    }
  }
  return rows;
}

double HorizonsNumber(const HorizonsRow& row, const std::string& title) {
  const auto it = row.find(title);
  EXPECT_NE(it, row.end()) << title;
  return it == row.end() ? 0.0 : std::strtod(it->second.c_str(), nullptr);
}

}  // namespace testsupport
