// The tables of JPL Horizons CSV replies in the shared real-data folder.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testsupport {

using HorizonsRow = std::map<std::string, std::string>;

// The rows between $$SOE and $$EOE of the reply horizons/<name>, each a map from the column title
// (the line two above $$SOE) to the field, both trimmed.
std::vector<HorizonsRow> ReadHorizonsTable(const std::string& name);

// The field of the column title as a number; a missing column fails the test and gives 0.
double HorizonsNumber(const HorizonsRow& row, const std::string& title);

}  // namespace testsupport
