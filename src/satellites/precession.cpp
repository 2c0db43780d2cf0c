// Precession matrices and the mean obliquity.
#include "satellites/precession.h"

#include <cmath>
#include <numbers>

#include "core/angle_math.h"

namespace {

// In radians, the same value as the constant term 84381.448 arcseconds in MeanObliquity, so the
// shortcut for t = 0 agrees with the polynomial.
constexpr double kObliquity2000 = 0.40909280422232897;

// Turns the axes, not the vector: a positive t takes (0, 1, 0) to (0, cos t, -sin t). RotationZ
// follows the same convention, and the signs in the products below depend on it.
Matrix3 RotationX(double t) {
  const double c = std::cos(t), s = std::sin(t);
  return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
}

Matrix3 RotationZ(double t) {
  const double c = std::cos(t), s = std::sin(t);
  return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

// In a product a·b applied to a vector, b acts first, so the chains below read from right to left.
Matrix3 Multiply(const Matrix3& a, const Matrix3& b) {
  Matrix3 out{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 3; ++k) out.m[i][j] += a.m[i][k] * b.m[k][j];
    }
  }
  return out;
}

Matrix3 Identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

}  // namespace

double MeanObliquity(double t) {
  if (t == 0.0) return kObliquity2000;
  if (t > 100.0) return 0.3946448717193407;
  if (t < -100.0) return 0.4229428644995907;
  static constexpr double kCoefficients[] = {84381.448, -4680.93, -1.55, 1999.25, -51.38, -249.67,
                                             -39.05,    7.12,     27.87, 5.79,    2.45};
  // The polynomial runs in units of 10,000 years, so |u| stays within 1. The coefficients are in
  // arcseconds, lowest power first, hence the loop from the highest down. For t = 1, u is 0.01 and
  // the sum about 84334.64.
  const double u = t / 100.0;
  double value = 0.0;
  for (int i = 10; i >= 0; --i) value = value * u + kCoefficients[i];
  return value * kArcsecToRad;
}

Matrix3 EclipticPrecessionMatrix(double epoch) {
  if (std::fabs(epoch - 2000.0) < 1e-5) return Identity();
  const double t = (epoch - 2000.0) / 100.0;
  const double pi = 3.0521686847819316 - t * (0.004216952546708363 - 1.7143011764033194e-7 * t);
  const double eta =
      t * (2.2787648971823408e-4 - t * (1.6008547750236879e-7 - 2.908882086657216e-10 * t));
  const double p =
      t * (0.024381748353014515 + t * (5.386910254912387e-6 - 2.908882086657216e-10 * t));
  // From the right: turn the x axis to the line where the two ecliptics cross, tilt by eta, then
  // turn back by pi plus the precession p. At t = 0 both eta and p vanish and the two Z rotations
  // cancel.
  return Multiply(Multiply(RotationZ(-(pi + p)), RotationX(eta)), RotationZ(pi));
}

Matrix3 PrecessionMatrix(double epoch) {
  const double obliquity =
      epoch == 2000.0 ? kObliquity2000 : MeanObliquity((epoch - 2000.0) / 100.0);
  // From the right: equator to ecliptic with the obliquity of 2000, precession within the ecliptic
  // frame, then back to the equator with the epoch's own obliquity. Using one obliquity for both
  // tilts would lose its change over time.
  return Multiply(Multiply(RotationX(-obliquity), EclipticPrecessionMatrix(epoch)),
                  RotationX(kObliquity2000));
}

void ApplyPrecessionMatrix(const Matrix3& matrix, double out[2], const double in[2]) {
  const double cd = std::cos(in[1]);
  const double v[3] = {std::cos(in[0]) * cd, std::sin(in[0]) * cd, std::sin(in[1])};
  double w[3];
  for (int i = 0; i < 3; ++i) {
    w[i] = matrix.m[i][0] * v[0] + matrix.m[i][1] * v[1] + matrix.m[i][2] * v[2];
  }
  // At a pole the right ascension is undefined, so 0 is taken before the whole-turn adjustment.
  double ra = (w[0] == 0.0 && w[1] == 0.0) ? 0.0 : std::atan2(w[1], w[0]);
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  // Whole turns towards the input, so that a direction near 0/2π stays on its side.
  ra -= kTwoPi * std::round((ra - in[0]) / kTwoPi);
  // Everything needed from in has been read by now, so out and in may be the same array.
  out[0] = ra;
  // Rounding can push w[2] slightly beyond 1, where a plain asin would return NaN.
  out[1] = ClampedAsin(w[2]);
}

void PrecessRADec(double out[2], const double in[2], double epoch) {
  // The exact comparison returns the input bit for bit, without the rounding of a trip through
  // vectors.
  if (epoch == 2000.0) {
    out[0] = in[0];
    out[1] = in[1];
    return;
  }
  ApplyPrecessionMatrix(PrecessionMatrix(epoch), out, in);
}
