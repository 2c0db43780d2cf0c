// TLE least-squares fitter.
#include "satellites/tle_least_squares_fit.h"

#include <Eigen/Dense>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "satellites/direction_reduction.h"
#include "satellites/satellite_observation.h"
#include "satellites/tle_writer.h"

namespace {

// Fits a TLE's six mean elements to observed directions by damped least-squares steps. Each round
// converts the current TLE to equinoctial elements, builds and solves the normal equations,
// applies the limited corrections, converts back and measures the RMS, which decides whether the
// round is kept or undone. Computed directions are in radians, while observations and RMS values
// are in degrees, so the conversions sit where the two meet. A propagation failure reaches the fit
// as the RMS value kTLEFitFailedRMSE and is compared like any other.
constexpr double kFitRadToDeg = 180.0 / std::numbers::pi;
constexpr double kFitPi = std::numbers::pi;
// The smallest difference step the relative rule aims for, and the step of an element that is 0.
constexpr double kFitMinStep = 1e-7;

// A right-ascension difference (radians) brought into -π..π.
double FitWrapRA(double d) {
  // One turn is enough because two angles within 0..2π differ by no more than 2π. Observed 359°
  // against computed 1° gives 358°, which becomes -2°; unwrapped, it would act as a huge residual.
  if (d > kFitPi) return d - 2.0 * kFitPi;
  if (d < -kFitPi) return d + 2.0 * kFitPi;
  return d;
}

// The forward-difference step of an element: 0.1% of it, grown by 1.4 up to four times while below
// 1e-7. An element of exactly 0 has no relative step and gets 1e-7 itself.
double FitDifferenceStep(double x) {
  if (x == 0.0) return kFitMinStep;
  double factor = 0.001;
  // The step has the sign of x, which cancels out because the derivative is divided by the same d.
  // For x = 5e-5 it grows from 5e-8 through 7e-8 and 9.8e-8 to 1.372e-7.
  double d = x * factor;
  for (int n = 0; n < 4 && std::fabs(d) < kFitMinStep; ++n) {
    factor *= 1.4;
    d = x * factor;
  }
  return d;
}

std::string FitRMSELine(double rms, const std::string& line2) {
  char text[256];
  std::snprintf(text, sizeof text, "RMSE=[%f] degrees...Line2=[%s]", rms, line2.c_str());
  return text;
}

void FitSend(const TLEFitLineSink& sink, int64_t flag, const std::string& text) {
  if (sink) sink(flag, text);
}

}  // namespace

TLEFitLineSink TLEFitWindowSink(WndHandle receiver, int code) {
  return [receiver, code](int64_t flag, const std::string& text) {
    receiver.Deliver(MessageEnvelope::WithLParam(code, flag, MessagePayload::Text(text)), MessageDelivery::kSend);
  };
}

bool ComputeTLEDirection(const TLE_RECORD& tle, const double observer[3], double jd, double* ra,
                         double* dec) {
  double satellite[3], range = 0, horizon[6] = {}, rate = 0, positionAngle = 0;
  uint8_t shadow = 0;
  double raDeg = 0, decDeg = 0;
  // The direction arrives in degrees. Range, shadow, horizon, rate and position angle go into
  // locals that are dropped. On failure ra and dec are not written, so callers must test the
  // result.
  if (!ComputeSatelliteObservation(tle, observer, nullptr, satellite, &raDeg, &decDeg, jd, 0.0, 0.0,
                                   &range, &shadow, horizon, &rate, &positionAngle, nullptr))
    return false;
  *ra = raDeg / kFitRadToDeg;
  *dec = decDeg / kFitRadToDeg;
  return true;
}

double ComputeTLERMSE(const TLEFitLineSink& sink, const TLE_RECORD& tle, int count,
                      const TLE_FIT_OBS* observations, const double* observerPositions) {
  // With NaN the fit's test rms <= previous is never true, so a fit without observations undoes
  // each round and ends with the starting TLE.
  if (count < 1) return std::nan("");
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    const TLE_FIT_OBS& obs = observations[i];
    double ra = 0, dec = 0;
    if (!ComputeTLEDirection(tle, observerPositions + 3 * i, obs.julianDate, &ra, &dec))
      return kTLEFitFailedRMSE;
    const double observedRa = obs.rightAscension / kFitRadToDeg;
    const double observedDec = obs.declination / kFitRadToDeg;
    const double separation =
        SeparationAndPA(nullptr, observedRa - ra, observedDec, dec) * kFitRadToDeg;
    sum += separation * separation;
    if (sink) {
      // The remainder brings the difference into -180..180 degrees: 359.9 against 0.1 gives -0.2
      // degrees, or -720 arcseconds. The cosine of the declination is not applied, so near the
      // poles this can be much larger than the separation.
      const double raResidual = std::remainder(obs.rightAscension - ra * kFitRadToDeg, 360.0) * 3600.0;
      const double decResidual = (obs.declination - dec * kFitRadToDeg) * 3600.0;
      char text[1200];
      std::snprintf(text, sizeof text, "%03i, %10.2f, %10.2f,   [%s]", i + 1, raResidual, decResidual,
                    obs.text);
      sink(1, text);
    }
  }
  return std::sqrt(sum / count);
}

double ComputeTLERMSE(const TLE_RECORD& tle, int count, const TLE_FIT_OBS* observations,
                      const double* observerPositions) {
  return ComputeTLERMSE(TLEFitLineSink(), tle, count, observations, observerPositions);
}

void BuildNormalEquations(const TLE_RECORD& tle, const double* observerPositions,
                          const TLE_FIT_OBS* observations, int count, TLEFitMatrix6* normal,
                          std::array<double, 6>* rhs) {
  for (auto& row : *normal) row.fill(0.0);
  rhs->fill(0.0);
  const EquinoctialElements elements = TLEToEquinoctial(tle);
  for (int i = 0; i < count; ++i) {
    const TLE_FIT_OBS& obs = observations[i];
    const double* observer = observerPositions + 3 * i;
    double raC = 0, decC = 0;
    // An observation the TLE cannot reach gives no usable residual or derivative.
    if (!ComputeTLEDirection(tle, observer, obs.julianDate, &raC, &decC)) continue;
    const double residual[2] = {FitWrapRA(obs.rightAscension / kFitRadToDeg - raC),
                                obs.declination / kFitRadToDeg - decC};
    double jacobian[2][6] = {};
    for (int j = 0; j < 6; ++j) {
      const double d = FitDifferenceStep(elements[j]);
      EquinoctialElements stepped = elements;
      stepped[j] += d;
      TLE_RECORD copy = tle;
      EquinoctialToTLE(&copy, stepped);
      double ra = 0, dec = 0;
      // A step that does not propagate leaves this column at 0, so the observation says nothing
      // about element j but still counts for the others.
      if (!ComputeTLEDirection(copy, observer, obs.julianDate, &ra, &dec)) continue;
      jacobian[0][j] = FitWrapRA(ra - raC) / d;
      jacobian[1][j] = (dec - decC) / d;
    }
    for (int a = 0; a < 6; ++a) {
      for (int b = 0; b < 6; ++b)
        (*normal)[a][b] += jacobian[0][a] * jacobian[0][b] + jacobian[1][a] * jacobian[1][b];
      (*rhs)[a] += jacobian[0][a] * residual[0] + jacobian[1][a] * residual[1];
    }
  }
}

std::array<double, 6> SolveNormalEquations(const TLEFitMatrix6& normal, const std::array<double, 6>& rhs) {
  Eigen::MatrixXd n(6, 6);
  Eigen::VectorXd b(6);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) n(i, j) = normal[i][j];
    b(i) = rhs[i];
  }
  std::array<double, 6> solution{};
  // The SVD copes with a singular matrix: one observation supplies two equations for six unknowns,
  // so the matrix has rank 2 at most, and solve then gives the shortest of the possible solutions.
  Eigen::JacobiSVD<Eigen::MatrixXd> svd(n, Eigen::ComputeFullU | Eigen::ComputeFullV);
  if (svd.info() != Eigen::Success) return solution;
  const Eigen::VectorXd x = svd.solve(b);
  for (int i = 0; i < 6; ++i) solution[i] = x(i);
  return solution;
}

void ApplyLimitedCorrection(double* element, int iteration, double correction, double factor) {
  const double x = *element;
  const double size = std::fabs(x) < 1e-12 ? (std::signbit(x) ? -1e-12 : 1e-12) : x;
  const double q = std::fabs(correction / size);
  // A share of 0 means no limit. For x = 0.01 and a correction of 0.5, q is 50: iteration 0 takes
  // the 0.5 whole, a later one takes 0.9 * 0.01 = 0.009, and a factor of 0.5 then adds 0.0045.
  double share = 0;
  if (iteration == 0) {
    if (q > 1000) share = 0.1;
  } else if (q > 200) {
    share = 0.3;
  } else if (q > 100) {
    share = 0.7;
  } else if (q > 10) {
    share = 0.9;
  }
  const double applied = share > 0 ? std::copysign(share * std::fabs(x), correction) : correction;
  *element = x + factor * applied;
}

bool FitTLELeastSquares(const TLEFitLineSink& sink, TLE_RECORD* tle, std::string* line2,
                        const double* observerPositions, double rmsGoal,
                        const TLE_FIT_OBS* observations, int count, int maxIterations,
                        double* eccentricity, double* revsPerDay, double* bestRms) {
  *eccentricity = 0;
  *revsPerDay = 0;
  *bestRms = 0;
  // current is the TLE being tried, backup the last accepted one to return to, and best the one
  // with the lowest RMS. The starting TLE takes all three roles, so a fit without any gain gives
  // it back.
  TLE_RECORD best = *tle;
  TLE_RECORD backup = *tle;
  TLE_RECORD current = *tle;
  double bestValue = ComputeTLERMSE(current, count, observations, observerPositions);
  double previous = bestValue;
  double damping = 0.8;
  bool failed = false;
  for (int iteration = 0; iteration < maxIterations; ++iteration) {
    TLEFitMatrix6 normal;
    std::array<double, 6> rhs;
    BuildNormalEquations(current, observerPositions, observations, count, &normal, &rhs);
    const std::array<double, 6> correction = SolveNormalEquations(normal, rhs);
    EquinoctialElements elements = TLEToEquinoctial(current);
    for (int j = 0; j < 6; ++j) ApplyLimitedCorrection(&elements[j], iteration, correction[j], damping);
    EquinoctialToTLE(&current, elements);

    const double rms = ComputeTLERMSE(current, count, observations, observerPositions);
    WriteTLE(current, line2);
    FitSend(sink, 0, FitRMSELine(rms, *line2));

    // A worse round, or one whose RMS is not a number, is undone with half the damping.
    if (!(rms <= previous)) {
      // previous is not touched, so the next round faces the same bar with a smaller step. Undone
      // rounds count towards maxIterations.
      current = backup;
      damping *= 0.5;
      continue;
    }
    backup = current;
    // The starting TLE does not propagate and the correction did not change that.
    if (rms > 99999) {
      failed = true;
      break;
    }
    if (rms < bestValue) {
      best = current;
      bestValue = rms;
    }
    if (std::fabs(rms - previous) < 1e-6) break;
    if (rms < rmsGoal) break;
    // The first accepted round ends the initial 0.8 for good. After that the factor moves between
    // 0.5 and its halvings: two undone rounds give 0.125, the next accepted one 0.25.
    damping = std::fmin(0.5, 2.0 * damping);
    previous = rms;
  }
  *tle = best;
  // line2 still holds the last round tried, which may have been undone.
  WriteTLE(best, line2);
  FitSend(sink, 0, "------ Best RMSE ------");
  FitSend(sink, 0, FitRMSELine(bestValue, *line2));
  *eccentricity = best.eccentricity;
  *revsPerDay = RadPerMinToRevsPerDay(best.mean_motion);
  *bestRms = bestValue;
  return !failed;
}
