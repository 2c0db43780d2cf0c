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

// The line of the points and their scatter about it: the RMS distance with two coordinates of
// each point and two parameters of each coordinate's line. False when no line could be fitted.
bool FitWithScatter(const std::vector<Point>& points, Line* line, double* scatter) {
  if (!FitLine(points, line)) return false;
  double sum = 0, dx = 0, dy = 0;
  for (const Point& p : points) sum += std::pow(line->At(p, &dx, &dy), 2);
  *scatter = std::sqrt(sum / std::max<double>(1.0, static_cast<double>(points.size()) - 2.0));
  return true;
}

std::vector<Point> AllBut(const std::vector<Point>& points, size_t left) {
  std::vector<Point> rest;
  for (size_t j = 0; j < points.size(); ++j) {
    if (j != left) rest.push_back(points[j]);
  }
  return rest;
}

// The entries as points east and north of the first one.
std::vector<Point> MotionPoints(const std::vector<const OBSERVATION_ENTRY*>& entries) {
  std::vector<Point> points;
  if (entries.empty()) return points;
  const OBSERVATION_ENTRY& first = *entries.front();
  const double cosDec = std::cos(first.dec * kDegToRad);
  const double t0 = ObservationMidTime(first);
  for (const OBSERVATION_ENTRY* e : entries) {
    const double dra = std::remainder(e->ra - first.ra, 360.0);
    points.push_back({ObservationMidTime(*e) - t0, dra * cosDec * 3600.0, (e->dec - first.dec) * 3600.0});
  }
  return points;
}

}  // namespace

double ObservationMidTime(const OBSERVATION_ENTRY& entry) {
  return 0.5 * (entry.timeFirst + entry.exposureFirst / 2 + entry.timeLast + entry.exposureLast / 2);
}

std::vector<ObservationFit> CheckObservationsAgainstMotion(const std::vector<const OBSERVATION_ENTRY*>& entries,
                                                           double minimumArcsec, double factor,
                                                           bool withoutWorstOther) {
  std::vector<ObservationFit> result(entries.size());
  if (entries.size() < 4) return result;
  const std::vector<Point> points = MotionPoints(entries);
  double dx = 0, dy = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const std::vector<Point> others = AllBut(points, i);
    Line line;
    double scatter = 0;
    if (!FitWithScatter(others, &line, &scatter)) continue;
    // A second spoiled point among the others would pull their line and swell their scatter
    // until this one fits too: the other point furthest off the line of the rest, by its own
    // limit, is left out of the line when it does not fit it.
    if (withoutWorstOther && others.size() >= 4) {
      double worst = 1;
      for (size_t j = 0; j < others.size(); ++j) {
        Line rest;
        double restScatter = 0;
        if (!FitWithScatter(AllBut(others, j), &rest, &restScatter)) continue;
        const double ratio = rest.At(others[j], &dx, &dy) / std::max(minimumArcsec, factor * restScatter);
        if (ratio > worst) {
          worst = ratio;
          line = rest;
          scatter = restScatter;
        }
      }
    }
    ObservationFit& fit = result[i];
    fit.residualArcsec = line.At(points[i], &dx, &dy);
    fit.limitArcsec = std::max(minimumArcsec, factor * scatter);
    fit.fits = fit.residualArcsec <= fit.limitArcsec;
  }
  return result;
}

double ObservationScatterArcsec(const std::vector<const OBSERVATION_ENTRY*>& entries) {
  if (entries.size() < 3) return 0;
  Line line;
  double scatter = 0;
  return FitWithScatter(MotionPoints(entries), &line, &scatter) ? scatter : 0;
}
