// Variant orbits for the uncertainty plot's tests: a real asteroid element line with its mean
// anomaly moved by small steps.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The first line of the element file with M (columns 27-35) moved by each step in degrees, one
// line each, in step order.
std::string ShiftedMeanAnomalyLines(const std::filesystem::path& elementFile, const std::vector<double>& steps);

}  // namespace testsupport
