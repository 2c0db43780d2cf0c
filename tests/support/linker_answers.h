// Answers of the local orbit program's stand-in to the observation linker's fits: for a pair of
// observation files, residual lines at the real times and stations of both files' observations
// (and optionally an element file), left in the worker's folder when the merged file it is handed
// starts with the first observation of A and ends with the last of B.
#pragma once

#include <filesystem>
#include <string>

#include "support/findorb_stand_in.h"

namespace testsupport {

// Installs the kind-600 script that looks the answer of the handed merged file up.
void InstallLinkerAnswers(FindOrbStandIn& standIn);

// The pair (A, B) is answered with every observation of A at residual residualA (RA; Dec half of
// it) and every one of B at residualB; `elements` becomes "elements.txt" when not empty. With
// stationOf set, the lines carry that station instead of the observations' own.
void AddLinkerAnswer(FindOrbStandIn& standIn, const std::string& fileA, const std::string& fileB,
                     double residualA, double residualB, const std::string& elements = "",
                     const std::string& stationOf = "");

// Writes an observation file of three 80-column lines of `designation` (12 characters) at station
// C51 on 2024 `month` `day` at 1, 2 and 3 h; returns its path.
std::string WriteLinkerObsFile(const std::filesystem::path& path, const char* designation, int month, int day);

// A residual line of the orbit program (twelve tab-separated columns) at that time and station.
std::string LinkerResidualLine(int year, int month, int day, int hour, int minute, double second,
                               const std::string& station, double raResidual, double decResidual);

}  // namespace testsupport
