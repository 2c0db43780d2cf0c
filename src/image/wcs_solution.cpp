// TAN projection with SIP polynomials: the two conversions and the record's helpers.
#include "image/wcs_solution.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "core/angle_math.h"

namespace {

// Beyond this |sin(dec)| the declination comes from acos of the other two terms, which stays
// accurate near the poles where asin loses precision.
constexpr double kAsinLimit = 0.99;

// asin(h) in degrees, through acos(sqrt(c² + s²)) with the sign of h near the poles.
double Latitude(double h, double c, double s) {
  // For native latitudes the acos branch is the usual one: |h| passes 0.99 within about 8 degrees
  // of the reference point.
  if (std::fabs(h) > kAsinLimit) {
    // c² + s² equals 1 - h², so the root is the cosine of the latitude. The root loses the sign,
    // which the next step takes back from h: h = -0.9998 gives about -88.85.
    const double a = std::acos(std::sqrt(c * c + s * s)) * kRadToDeg;
    return h < 0 ? -a : a;
  }
  return std::asin(h) * kRadToDeg;
}

}  // namespace

void WcsClear(WCS_SOLUTION* solution) { std::memset(solution, 0, sizeof(WCS_SOLUTION)); }

// Member-wise assignment takes the arrays too, invCD among them, so the copy needs no new
// WcsInvertCD.
void WcsCopy(WCS_SOLUTION* destination, const WCS_SOLUTION& source) { *destination = source; }

void WcsInvertCD(WCS_SOLUTION* w) {
  // With CD = (-0.001, 0, 0, 0.001) det is -1e-6 and the stored inverse is (-1000, 0, 0, 1000), in
  // pixels per degree.
  const double det = w->CD1_1 * w->CD2_2 - w->CD2_1 * w->CD1_2;
  w->invCD[0] = w->CD2_2 / det;
  w->invCD[1] = -w->CD1_2 / det;
  w->invCD[2] = -w->CD2_1 / det;
  w->invCD[3] = w->CD1_1 / det;
}

double WcsEvalSip(const double* c, double u, double v) {
  const double u2 = u * u, v2 = v * v;
  // The slots follow kSipTermNames, not the total order of the terms: c[4] is the v³ term and
  // comes before u·v in c[5]. At u = 2, v = 3 slot 8 (u²v) is multiplied by 12.
  return c[0] + c[1] * v + c[2] * u + c[3] * v2 + c[4] * v2 * v + c[5] * u * v + c[6] * u * v2 +
         c[7] * u2 + c[8] * u2 * v + c[9] * u2 * u;
}

std::array<double, 2> WcsPlaneToNative(double x, double y) {
  // The plane is in degrees, so kRadToDeg stands for the projection's unit radius. At (0, 0) theta
  // is 90, the reference point; at a distance of 57.3 degrees it is 45.
  return {std::atan2(x, -y) * kRadToDeg, std::atan2(kRadToDeg, std::sqrt(x * x + y * y)) * kRadToDeg};
}

std::array<double, 2> WcsNativeToPlane(double phi, double theta) {
  const double r = kRadToDeg / std::tan(theta * kDegToRad);
  return {r * std::sin(phi * kDegToRad), -r * std::cos(phi * kDegToRad)};
}

std::array<double, 2> WcsNativeToCelestial(const WCS_SOLUTION& w, double phi, double theta) {
  const double dec0 = w.CRVAL2 * kDegToRad;
  const double t = theta * kDegToRad;
  // The native pole's longitude is 180. With CRVAL = (10, 0), phi = 90 and theta = 89, dphi is -90
  // degrees, and the result is ra 11, dec 0.
  const double dphi = phi * kDegToRad - std::numbers::pi;
  const double s = -std::cos(t) * std::sin(dphi);
  const double c = std::sin(t) * std::cos(dec0) - std::sin(dec0) * std::cos(t) * std::cos(dphi);
  const double h = std::cos(t) * std::cos(dec0) * std::cos(dphi) + std::sin(t) * std::sin(dec0);
  return {std::atan2(s, c) * kRadToDeg + w.CRVAL1, Latitude(h, c, s)};
}

std::array<double, 2> WcsCelestialToNative(const WCS_SOLUTION& w, double ra, double dec) {
  const double dec0 = w.CRVAL2 * kDegToRad;
  const double d = dec * kDegToRad;
  const double dra = (ra - w.CRVAL1) * kDegToRad;
  const double s = -std::cos(d) * std::sin(dra);
  const double c = std::sin(d) * std::cos(dec0) - std::sin(dec0) * std::cos(d) * std::cos(dra);
  // atan2 plus 180 lies in 0 ... 360, and the next step folds the upper half down: 280 becomes
  // -80.
  double phi = std::fmod(std::atan2(s, c) * kRadToDeg + 180, 360);
  if (phi > 180) phi -= 360;
  if (phi < -180) phi += 360;
  const double h = std::cos(d) * std::cos(dec0) * std::cos(dra) + std::sin(d) * std::sin(dec0);
  return {phi, Latitude(h, c, s)};
}

std::array<double, 2> WcsPixelToSky(const WCS_SOLUTION& w, double x, double y) {
  // Both polynomials take the uncorrected offsets u and v; feeding up into the B term would change
  // the result.
  const double u = x - w.CRPIX1, v = y - w.CRPIX2;
  const double up = u + WcsEvalSip(w.A, u, v);
  const double vp = v + WcsEvalSip(w.B, u, v);
  const auto native = WcsPlaneToNative(w.CD1_1 * up + w.CD1_2 * vp, w.CD2_1 * up + w.CD2_2 * vp);
  auto sky = WcsNativeToCelestial(w, native[0], native[1]);
  double& ra = sky[0];
  // The ra takes the sign convention of CRVAL1: a raw -0.3 becomes 359.7 when CRVAL1 is 0.1, and a
  // raw 0.2 becomes -359.8 when CRVAL1 is -0.1.
  if (w.CRVAL1 >= 0) {
    if (ra < 0) ra += 360;
  } else if (ra > 0) {
    ra -= 360;
  }
  if (ra > 360) ra -= 360;
  if (ra < -360) ra += 360;
  return sky;
}

std::array<double, 2> WcsSkyToPixel(const WCS_SOLUTION& w, double ra, double dec) {
  // WcsInvertCD must have run since the CD matrix was last set. With invCD still zero from
  // WcsClear, uu and vv are 0 and the position asked for has no effect.
  const auto native = WcsCelestialToNative(w, ra, dec);
  const auto plane = WcsNativeToPlane(native[0], native[1]);
  // Pixel offsets through the stored inverse CD matrix, then AP/BP.
  const double uu = w.invCD[0] * plane[0] + w.invCD[1] * plane[1];
  const double vv = w.invCD[2] * plane[0] + w.invCD[3] * plane[1];
  return {w.CRPIX1 + uu + WcsEvalSip(w.AP, uu, vv), w.CRPIX2 + vv + WcsEvalSip(w.BP, uu, vv)};
}
