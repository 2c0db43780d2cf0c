// A first TLE from two or three IOD observations of one site: a circular orbit through two lines
// of sight, optionally refined with a third by f and g series, turned into SGP4 mean elements and
// written as two lines. Plain computation on caller-owned data; safe on any thread.
#pragma once

#include <string>
#include <string_view>

#include "satellites/initial_tle_work.h"

// Result codes of ComputeInitialTLE.
constexpr int kInitialTLEOk = 0;
constexpr int kInitialTLEUnstable = 2;     // f or g beyond 1e9 in the first refinement round
constexpr int kInitialTLESingular = 3;     // the first refinement round's system below rank 6
constexpr int kInitialTLEReadFailed = 4;   // an unread angle format or another station
constexpr int kInitialTLENoElements = 5;   // elements not numbers or mean motion below 1e-5 rev/day

// Length of the slot each observation line is copied into (80 characters and a terminator).
constexpr int kInitialTLEObsSlot = 81;

// Two observations when line3 is null, else three. With rangeSwitch and range both 0 the distance
// of the two-observation solution is estimated; otherwise it is placed at range (Earth radii).
// The third observation always uses the estimate. line1Out and line2Out receive the TLE whenever
// the chosen elements are valid; use them only with result 0.
int ComputeInitialTLE(const std::string& line1, const std::string& line2, const std::string* line3,
                      const std::string& stationLine, std::string* line1Out, std::string* line2Out,
                      double rangeSwitch, double range);

// The international designation of an IOD line (columns 7-15, "96 029C") in its two-line form
// ("96029C"): two digits of the launch year, three of the launch number and one to three letters
// of the piece, blanks left out. Empty when the columns hold no such designation.
std::string IODLineDesignator(std::string_view line);

// Reads work->observation_count observation lines from lines (slots of kInitialTLEObsSlot
// characters): per observation (Julian date, right ascension, declination) with the angles in
// radians of the mean equator and equinox of the date into angles, the unit line of sight into
// lineOfSight and the site (Earth radii) into sites, three doubles each. False, after the line
// "read_obs: Format not found" on the standard output, for an angle format other than 1, 2, 3 and
// 7, and false for a station other than the station line's. The satellite number and, when the
// first line carries one, the international designation come from the first line.
bool read_obs(INITIAL_TLE_WORK* work, const char* lines, double* angles, double* lineOfSight,
              double* sites);

// Reads the station number of columns 17-20 of the line and the station line's number, code,
// latitude, longitude (taken modulo 360) and elevation into work; true when the numbers are equal
// and the station line has all five fields.
bool MatchStation(INITIAL_TLE_WORK* work, const char* observationLine);

// The point along the unit line of sight from site whose distance from the Earth's centre is R
// (Earth radii).
void PointAtGeocentricDistance(const double site[3], const double lineOfSight[3], double R,
                               double point[3]);

// The circular-orbit state at observation 2 through the lines of sight of observations 1 and 2,
// at the given range or (rangeSwitch and range both 0) at an estimated one, converted by
// StateToMeanElements; true when the elements are valid.
bool EstimateStateFromTwoObs(INITIAL_TLE_WORK* work, const double* angles, const double* sites,
                             const double* lineOfSight, bool stopOnGrowth, double rangeSwitch,
                             double range, double* score);

// Lagrange f and g coefficients for tau canonical time units from a state in canonical units.
void ComputeFGSeries(const double position[3], const double velocity[3], double tau, double* f,
                     double* g);

// Solves the 6 x 6 system (coefficients by rows, then the right-hand side) by a singular value
// decomposition; false below full rank.
bool SolveSvd6(const double rows[6][7], double solution[6]);

// The state at observation 2 refined through all three lines of sight: 0, or kInitialTLEUnstable
// or kInitialTLESingular when the first round fails. The state (velocity in canonical units) is
// left in work.
int RefineStateThreeObs(INITIAL_TLE_WORK* work, const double* angles, const double* sites,
                        const double* lineOfSight, bool stopOnGrowth, double* score);
// RefineStateThreeObs, then the mean elements of the state: 0, the refinement's failure, or
// kInitialTLENoElements when the mean motion is not a number.
int FitThreeObservations(INITIAL_TLE_WORK* work, const double* angles, const double* sites,
                         const double* lineOfSight, bool stopOnGrowth, double* score);
