// Leave-one-out check of observations against a linear motion.
#include "reports/observation_motion_check.h"

#include <algorithm>
#include <cmath>

#include "core/linear_fit.h"

namespace {

constexpr double kDegToRad = M_PI / 180.0;

struct Point {
  double t, x, y;  // seconds; arcseconds east and north of the first entry
};

struct Line {
  double sx = 0, ix = 0, sy = 0, iy = 0;
  double At(const Point& p, double* dx, double* dy) const {
    *dx = p.x - (sx * p.t + ix);
    *dy = p.y - (sy * p.t + iy);
    return std::hypot(*dx, *dy);
  }
};

bool FitLine(const std::vector<Point>& points, Line* line) {
  std::vector<double> t, x, y;
  for (const Point& p : points) {
    t.push_back(p.t);
    x.push_back(p.x);
    y.push_back(p.y);
  }
  const int n = static_cast<int>(points.size());
  return !LinearFit(n, t.data(), x.data(), &line->sx, &line->ix, nullptr) &&
         !LinearFit(n, t.data(), y.data(), &line->sy, &line->iy, nullptr);
}

}  // namespace

double ObservationMidTime(const OBSERVATION_ENTRY& entry) {
  return 0.5 * (entry.timeFirst + entry.exposureFirst / 2 + entry.timeLast + entry.exposureLast / 2);
}

std::vector<ObservationFit> CheckObservationsAgainstMotion(const std::vector<const OBSERVATION_ENTRY*>& entries,
                                                           double minimumArcsec, double factor) {
  std::vector<ObservationFit> result(entries.size());
  if (entries.size() < 4) return result;
  const OBSERVATION_ENTRY& first = *entries.front();
  const double t0 = ObservationMidTime(first), cosDec = std::cos(first.dec * kDegToRad);
  std::vector<Point> points;
  for (const OBSERVATION_ENTRY* e : entries) {
    const double dra = std::remainder(e->ra - first.ra, 360.0);
    points.push_back({ObservationMidTime(*e) - t0, dra * cosDec * 3600.0, (e->dec - first.dec) * 3600.0});
  }
  for (size_t i = 0; i < points.size(); ++i) {
    std::vector<Point> others;
    for (size_t j = 0; j < points.size(); ++j) {
      if (j != i) others.push_back(points[j]);
    }
    Line line;
    if (!FitLine(others, &line)) continue;
    double sum = 0, dx = 0, dy = 0;
    for (const Point& p : others) sum += std::pow(line.At(p, &dx, &dy), 2);
    // Two coordinates of each point, two parameters of each coordinate's line.
    const double scatter = std::sqrt(sum / std::max<double>(1.0, static_cast<double>(others.size()) - 2.0));
    ObservationFit& fit = result[i];
    fit.residualArcsec = line.At(points[i], &dx, &dy);
    fit.limitArcsec = std::max(minimumArcsec, factor * scatter);
    fit.fits = fit.residualArcsec <= fit.limitArcsec;
  }
  return result;
}
