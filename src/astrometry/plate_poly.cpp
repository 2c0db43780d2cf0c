// Standard coordinates and polynomial plate solutions.
#include "astrometry/plate_poly.h"

#include <algorithm>
#include <cmath>

#include "core/angle_math.h"

namespace {


// Converts between sky and tangent-plane coordinates, evaluates plate polynomials, and finds
// matches among standard points. An image position goes through the linear terms, then the higher
// ones if the order asks for them, and the result is projected back to the sky about the
// solution's tangent point. The coefficient arrays and PolyMonomials share one term order, so an
// index means the same monomial in both.
double SumTerms(const double* coefficients, const double* terms, int from, int to) {
  double sum = 0;
  for (int i = from; i < to; ++i) sum += coefficients[i] * terms[i];
  return sum;
}

}  // namespace

int PlatePolyOrder(const PLATE_POLY_SOLUTION& s) {
  // Written as a negation so that NaN also gives 0.
  if (!(s.order > 0)) return 0;
  // The inner limit keeps huge or infinite orders within lround's range. An order of 2.6 gives 3,
  // and 40 gives 10.
  return std::min(static_cast<int>(std::lround(std::min(s.order, 100.0))), kPlatePolyMaxOrder);
}

void SkyToStandard(double p[2], double ra0, double dec0) {
  const double d = (p[0] - ra0) * kDegToRad, dec = p[1] * kDegToRad, d0 = dec0 * kDegToRad;
  const double h = std::sin(d) * std::cos(dec);
  const double l = std::sin(dec) * std::cos(d0) - std::cos(d) * std::cos(dec) * std::sin(d0);
  // The positive root stands for the hemisphere around the tangent point, so positions must lie
  // less than 90 degrees from it.
  const double n = std::sqrt(1 - h * h - l * l);
  p[0] = h / n * kRadToDeg;
  p[1] = l / n * kRadToDeg;
}

void StandardToSky(double p[2], double ra0, double dec0) {
  const double xi = p[0] * kDegToRad, eta = p[1] * kDegToRad, d0 = dec0 * kDegToRad;
  const double e = 1 / std::sqrt(xi * xi + eta * eta + 1);
  const double f = std::sqrt(1 - (xi * e) * (xi * e) - (eta * e) * (eta * e));
  p[1] = std::asin(std::sin(d0) * f + eta * e * std::cos(d0)) * kRadToDeg;
  p[0] = std::atan2(xi * e, std::cos(d0) * f - eta * e * std::sin(d0)) * kRadToDeg + ra0;
}

void PolyMonomials(double* terms, int order, double x, double y) {
  int i = 0;
  for (int d = 0; d <= order; ++d) {
    // Order 2 writes 6 values, so terms needs room for PolyTermCount(order). pow(0, 0) is 1, which
    // keeps the constant term right at the origin.
    for (int k = 0; k <= d; ++k) terms[i++] = std::pow(x, d - k) * std::pow(y, k);
  }
}

void PlatePolyEvaluate(const PLATE_POLY_SOLUTION& s, const double p[2], double standard[2]) {
  standard[0] = s.xi[0] + s.xi[1] * p[0] + s.xi[2] * p[1];
  standard[1] = s.eta[0] + s.eta[1] * p[0] + s.eta[2] * p[1];
  if (s.order > 1.5) PlatePolyHigherTerms(s, p, standard);
}

void PlatePolyHigherTerms(const PLATE_POLY_SOLUTION& s, const double p[2], double standard[2]) {
  const int order = PlatePolyOrder(s);
  if (order <= 1) return;
  double terms[kPlatePolyTerms];
  PolyMonomials(terms, order, p[0], p[1]);
  const int count = PolyTermCount(order);
  // Starts at 3 because standard already holds the constant, x and y terms; order 3 adds indices 3
  // to 9.
  standard[0] += SumTerms(s.xi, terms, 3, count);
  standard[1] += SumTerms(s.eta, terms, 3, count);
}

void PlatePolyToSky(double sky[2], const double p[2], const PLATE_POLY_SOLUTION& s) {
  // sky holds xi and eta in between and is written before p is fully read, so the two must be
  // separate arrays.
  PlatePolyEvaluate(s, p, sky);
  sky[1] = -sky[1];
  StandardToSky(sky, s.tangentRa, s.tangentDec);
}

void SimilarityFromPair(PLATE_POLY_SOLUTION* s, const double v[2], const double w[2], const double cv[2],
                        const double cw[2]) {
  const double dx = w[0] - v[0], dy = w[1] - v[1];
  const double dxi = cw[0] - cv[0], deta = cw[1] - cv[1];
  // The two stars must differ in position, since this squared distance is a divisor.
  const double l2 = dx * dx + dy * dy;
  const double p = (dy * dxi + dx * deta) / l2;
  const double q = (dy * deta - dx * dxi) / l2;
  s->xi[0] = cv[0] + q * v[0] - p * v[1];
  // The linear part has determinant -(p² + q²), so the map includes a reflection. With v and cv at
  // the origin, w = (2, 0) and cw = (0, 4), p is 2 and q is 0, so w gives eta 4.
  s->xi[1] = -q;
  s->xi[2] = p;
  s->eta[0] = cv[1] - p * v[0] - q * v[1];
  s->eta[1] = p;
  s->eta[2] = q;
  s->zeroPoint = 0;
}

double FindNearestStandard(int count, const STANDARD_POINT* catalogue, const double query[2], int* index,
                           double radius) {
  *index = -1;
  double best = radius;
  // The last entry with xi below the query's, or -1.
  const STANDARD_POINT* end = catalogue + std::max(count, 0);
  const int start = static_cast<int>(
      std::lower_bound(catalogue, end, query[0], [](const STANDARD_POINT& p, double xi) { return p.xi < xi; }) -
      catalogue) - 1;
  auto consider = [&](int i) {
    const double deta = std::fabs(catalogue[i].eta - query[1]);
    // A point whose eta difference alone reaches best cannot be nearer, which saves the square
    // root.
    if (deta >= best) return;
    const double dxi = catalogue[i].xi - query[0];
    const double distance = std::sqrt(dxi * dxi + deta * deta);
    if (distance < best) {
      best = distance;
      *index = i;
    }
  };
  // Both scans stop once the xi gap alone reaches best, which shrinks with each hit; this relies
  // on the xi order. The comparisons are strict, so a point exactly at radius is not taken.
  for (int i = start; i >= 0 && query[0] - catalogue[i].xi < best; --i) consider(i);
  for (int i = start + 1; i < count && catalogue[i].xi - query[0] < best; ++i) consider(i);
  return best;
}
