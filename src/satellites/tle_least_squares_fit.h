// The TLE least-squares element fitter: the RMS of a TLE's directions against observed J2000
// positions, and the fit of its six mean elements (as modified equinoctial elements) to them by
// forward-difference Jacobians and damped normal-equation corrections. Runs on the calling
// thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/wnd.h"
#include "satellites/equinoctial_elements.h"
#include "satellites/tle_fit_obs_set.h"
#include "satellites/tle_record.h"

// Where a fit sends its lines: the flag (1 for residual lines, 0 for the RMSE lines) and the
// text. An empty sink sends nothing.
using TLEFitLineSink = std::function<void(int64_t flag, const std::string& text)>;
// A sink that delivers each line to the window with SendMessage (code, flag, the text), waiting
// until it was handled; dropped once the window has closed.
TLEFitLineSink TLEFitWindowSink(WndHandle receiver, int code);

// The value ComputeTLERMSE gives when a propagation fails.
constexpr double kTLEFitFailedRMSE = 1e5;

// J2000 right ascension and declination (radians) of the TLE's satellite seen from an observer
// position (km) at the Julian date jd (UTC), annual aberration removed; false when the
// propagation fails.
bool ComputeTLEDirection(const TLE_RECORD& tle, const double observer[3], double jd, double* ra,
                         double* dec);

// RMS (degrees) of the separations between the observations and the TLE's directions from the
// observer positions (3 km per observation): not a number for no observation, kTLEFitFailedRMSE
// when a propagation fails. With a sink, one residual line per observation (flag 1).
double ComputeTLERMSE(const TLEFitLineSink& sink, const TLE_RECORD& tle, int count,
                      const TLE_FIT_OBS* observations, const double* observerPositions);
double ComputeTLERMSE(const TLE_RECORD& tle, int count, const TLE_FIT_OBS* observations,
                      const double* observerPositions);

using TLEFitMatrix6 = std::array<std::array<double, 6>, 6>;

// The normal matrix and right-hand side of one correction of (p, f, g, h, k, L), summed over the
// observations whose direction propagates.
void BuildNormalEquations(const TLE_RECORD& tle, const double* observerPositions,
                          const TLE_FIT_OBS* observations, int count, TLEFitMatrix6* normal,
                          std::array<double, 6>* rhs);
// The least-squares solution of normal x = rhs (zero when the system is not made of numbers).
std::array<double, 6> SolveNormalEquations(const TLEFitMatrix6& normal, const std::array<double, 6>& rhs);
// Adds factor times the correction to *element, the correction first limited to a share of the
// element's size when it is large against it (more strictly in iteration 0).
void ApplyLimitedCorrection(double* element, int iteration, double correction, double factor);

// Fits the TLE's elements to the observations for at most maxIterations rounds, stopping below
// the RMS goal (degrees). The TLE ends as the best one met, with line2 rewritten for it (its first
// eight characters kept); the other fields are never changed. Outputs: the best TLE's
// eccentricity, mean motion (revolutions per day) and RMS. False when the starting TLE does not
// propagate over the observations and no correction made it (the TLE is then the starting one).
bool FitTLELeastSquares(const TLEFitLineSink& sink, TLE_RECORD* tle, std::string* line2,
                        const double* observerPositions, double rmsGoal,
                        const TLE_FIT_OBS* observations, int count, int maxIterations,
                        double* eccentricity, double* revsPerDay, double* bestRms);
