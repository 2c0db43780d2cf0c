// Sub-solar point, terminator and night polygon of the satellite plot.
#include "satellites/plot_sat_night.h"

#include <algorithm>
#include <cmath>

#include "core/angle_math.h"
#include "core/solar_position.h"
#include "core/sun_moon.h"
#include "core/time_utils.h"

namespace {

// Index of a longitude in the terminator table: reduced into 0..360 and rounded.
int TableIndex(double longitude) {
  // Adding 100 full turns makes the fmod argument positive for every longitude in use, so
  // truncating after + 0.5 rounds to nearest: -180 gives slot 180, and -0.5 gives 359.5 and so
  // slot 360.
  return std::clamp(static_cast<int>(std::fmod(longitude + 36000.0, 360.0) + 0.5), 0, 360);
}
}  // namespace

void ComputeTerminator(double T[kTerminatorSize], double H, double declination) {
  double t = std::tan(declination * kDegToRad);
  if (std::fabs(t) < 1e-5) t = 1e-8;
  // Each whole-degree sample comes after the half-degree one that rounds to the same slot and
  // overwrites it: -90.5 and -90 both land in slot 270, which keeps the value for -90.
  for (int n = 0; n <= 720; ++n) {
    const double L = -180.0 + 0.5 * n;
    // The 180 - (L + H) shifts the curve by half a turn: slot k holds the terminator's latitude at
    // longitude k - 180, which is how BuildNightPolygon plots it. A change to one needs the same
    // change to the other.
    T[TableIndex(L)] = std::atan(-std::cos((180.0 - (L + H)) * kDegToRad) / t) / kDegToRad;
  }
}

void BuildNightPolygon(const double T[kTerminatorSize], std::vector<PlotLatLon>& polygon,
                       double subSolarLongitude) {
  polygon.clear();
  // Because of the half-turn shift, the slot of the sub-solar longitude holds the latitude on the
  // midnight meridian. With declination 23.4 it is about +66.6, so the dark pole is the southern
  // one.
  const double pole = T[TableIndex(subSolarLongitude)] >= 0 ? -90.0 : 90.0;
  polygon.push_back({pole, -180.0});
  for (int i = 0; i < 360; ++i) polygon.push_back({T[i], i - 180.0});
  // Longitude +180 is longitude -180 again: its latitude is T[0], not the previous vertex's.
  polygon.push_back({T[0], 180.0});
  polygon.push_back({pole, 180.0});
}

std::pair<double, double> ComputeSunAndNight(double t, double T[kTerminatorSize],
                                             std::vector<PlotLatLon>& polygon) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  SplitUnixTime(static_cast<int64_t>(std::trunc(t)), &year, &month, &day, &hour, &minute, &second);
  const double decimalHour = hour + minute / 60.0;
  double r = 0, theta = 0, beta = 0, declination = 0;
  SunPositionSPA(year, month, day, &r, &theta, &beta, decimalHour, &declination);
  double ra = 0, dec = 0;
  SunRADec(year, month, day, &r, &ra, &dec, decimalHour);
  double jd = 0, G = 0;
  UnixTimeToJD(&jd, t);
  ComputeGMST(&G, jd);
  // This is ra - G reduced by whole turns, with 36000 keeping the argument positive: G = 100 and
  // ra = 10 give 35550, then 270, and the next line turns that into -90.
  double lon = std::fmod(36000.0 - (G + (360.0 - ra)), 360.0);
  if (lon > 180) lon -= 360;
  if (lon < -180) lon += 360;
  // G - ra is the negative of lon up to whole turns, so table and sub-solar point agree. The table
  // must be filled before BuildNightPolygon reads it.
  ComputeTerminator(T, G - ra, declination);
  BuildNightPolygon(T, polygon, lon);
  return {declination, lon};
}
