// One trial of the initial-TLE range search: the initial TLE of two observations placed at a
// trial range, refined against all observations of the report.
#pragma once

#include <string>

#include "satellites/multi_range_search.h"
#include "satellites/tle_fit_obs_set.h"

// The initial TLE of firstLine and secondLine (IOD lines of the site in siteLine) at range (Earth
// radii), fitted to the observations (siteVectors: 3 km per observation) with the RMS goal 1e-5
// degrees in at most 100 iterations. On success line1 and the rewritten line2, the eccentricity,
// mean motion (revolutions per day) and RMS (degrees) of the fit; false, with every output
// cleared, when the initial TLE, its parse or the fit fails.
bool EvaluateRangeTLE(const std::string& firstLine, const std::string& secondLine,
                      const std::string& siteLine, double range, const TLE_FIT_OBS* observations,
                      const double* siteVectors, int count, std::string* line1, std::string* line2,
                      double* eccentricity, double* revsPerDay, double* rmse);

// The same trial as the range search calls it.
bool EvaluateRangeTrial(const RangeSearchPair& pair, double range, const TLE_FIT_OBS_SET& set,
                        RangeTrialResult* result);
