// The Sun and the night side of the satellite plot: sub-solar point, terminator table and the
// polygon of the night side on the world map. Angles in degrees.
#pragma once

#include <utility>
#include <vector>

// One vertex of the night polygon.
struct PlotLatLon {
  double latitude = 0;
  double longitude = 0;
};

constexpr int kTerminatorSize = 361;
constexpr int kNightPolygonSize = 363;

// T[k] := the terminator latitude tabulated for integer longitude k (0..359; 360 repeats 0), with
// H the Greenwich hour angle of the Sun and declination its declination. A declination whose
// tangent is below 1e-5 uses 1e-8, so the boundary runs along the meridians at the equinoxes.
void ComputeTerminator(double T[kTerminatorSize], double H, double declination);
// The night side: 363 vertices, the pole in darkness at -180, the terminator at every integer
// longitude from -180 to +180, and that pole again at +180.
void BuildNightPolygon(const double T[kTerminatorSize], std::vector<PlotLatLon>& polygon,
                       double subSolarLongitude);
// The sub-solar (latitude, longitude) at UNIX time t (the Sun's place at the whole minute), with
// the terminator table and the night polygon for t.
std::pair<double, double> ComputeSunAndNight(double t, double T[kTerminatorSize],
                                             std::vector<PlotLatLon>& polygon);
