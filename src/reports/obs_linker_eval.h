// Rating one candidate link of the observation linker: the merged observations fitted by the local
// orbit program in a worker's sandbox, its residuals matched to both objects' observations, the
// median and largest residual, and the five best links kept per object of set B.
#pragma once

#include <string>
#include <vector>

#include "orbits/residual_line.h"
#include "reports/obs_linker_records.h"

// The common designation field every merged line carries: "00001" and seven blanks.
constexpr const char* kLinkerMergedDesignation = "00001       ";
// The most links an object of set B keeps.
constexpr size_t kLinkerKeptLinks = 5;

// Clears the working fields of the object's observations (linkResMax -1, the others 0).
void ResetLinkFields(LINKER_OBJECT& object);

// Matches each observation to the first residual line within 5 s of its time (whole seconds, UTC)
// at the same station (case ignored) and stores that line's residuals. True when at least one
// matched observation has a residual other than 0.
bool MatchLinkerObject(LINKER_OBJECT& object, const ResidualLines& residuals);

// The perihelion distance of an element file: the second token of the last line whose first
// blank-separated token is exactly "q"; 0 when the file is missing or has no such line.
double ReadLinkerElementsQ(const std::string& path);

// The link of a pair whose observations were matched: Res_Max the larger of the two objects'
// largest matched residuals, Res_Median the larger of their medians.
LINKER_LINK RateLinkerPair(const LINKER_OBJECT& a, const LINKER_OBJECT& b, double q);

// Copies the merged file to "zobs.txt" of the sandbox, runs the program there (kind 600) within the
// time-out and matches its "000_resids.txt" to A, then B. False when any step fails or an object
// does not match; a failed copy is told with an alert.
bool EvalLink(const std::string& mergedPath, LINKER_OBJECT& a, LINKER_OBJECT& b, const LINKER_THREAD& worker,
              const std::string& programPath);

// Evaluates the pair of working copies in the worker's sandbox and, when the fit rates, records
// the link on b. True when a link was recorded.
bool EvaluatePair(LINKER_OBJECT& a, LINKER_OBJECT& b, const LINKER_THREAD& worker, const std::string& programPath);

// Keeps the five links of smallest Res_Median on the run's object B: a sixth replaces the last
// (after a stable sort) when its median is not greater, else it is dropped.
void MergeBestLinks(LINKER_OBJECT& object, const LINKER_LINK& link);

// The results of a run: for every object of set B in order, its links sorted by Res_Median
// (stable) and numbered from 1. The objects' link lists are left sorted.
std::vector<LinkerResult> CollectLinkerResults(std::vector<LINKER_OBJECT>& setB);
