// The standard-star measurement file: one line of eleven comma-separated fields per measurement.
#pragma once

#include <string>
#include <vector>

#include "transforms/std_measurement.h"

// The file's text of the measurements, in list order, lines ended by "\r\n".
std::string FormatStdMeasurements(const std::vector<STD_MEASUREMENT>& measurements);
// Appends the measurements of a file's text: a line of exactly ten or eleven fields (empty fields
// skipped) is taken, ten fields with adu 4000; other lines are dropped.
void ParseStdMeasurements(const std::string& text, std::vector<STD_MEASUREMENT>& measurements);
