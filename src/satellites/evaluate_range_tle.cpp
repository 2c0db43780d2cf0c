// One range-search trial.
#include "satellites/evaluate_range_tle.h"

#include "satellites/initial_tle.h"
#include "satellites/tle_least_squares_fit.h"
#include "satellites/tle_record.h"

namespace {

// The range switch that places the two-observation solution at the trial range.
constexpr double kRangeTrialSwitch = 1.002;
constexpr double kRangeTrialGoal = 1e-5;
constexpr int kRangeTrialIterations = 100;

// Gives the failed trial one fixed appearance: empty lines and zero numbers.
void ClearRangeTrial(std::string* line1, std::string* line2, double* eccentricity, double* revsPerDay,
                     double* rmse) {
  line1->clear();
  line2->clear();
  *eccentricity = 0;
  *revsPerDay = 0;
  *rmse = 0;
}

}  // namespace

bool EvaluateRangeTLE(const std::string& firstLine, const std::string& secondLine,
                      const std::string& siteLine, double range, const TLE_FIT_OBS* observations,
                      const double* siteVectors, int count, std::string* line1, std::string* line2,
                      double* eccentricity, double* revsPerDay, double* rmse) {
  // Cleared before any work, so the two early returns below leave no values from an earlier trial.
  ClearRangeTrial(line1, line2, eccentricity, revsPerDay, rmse);
  // The lines are built in locals and reach the caller only after the fit has succeeded.
  std::string first, second;
  if (ComputeInitialTLE(firstLine, secondLine, nullptr, siteLine, &first, &second, kRangeTrialSwitch,
                        range) != kInitialTLEOk)
    return false;
  TLE_RECORD tle{};
  if (ParseTLE(first, second, &tle) < 0) return false;
  // The fit gets second by pointer and may rewrite it; first stays as the initial solution gave
  // it.
  if (!FitTLELeastSquares(TLEFitLineSink(), &tle, &second, siteVectors, kRangeTrialGoal, observations, count,
                          kRangeTrialIterations, eccentricity, revsPerDay, rmse)) {
    // The fit was handed the caller's three number pointers, so anything it stored there before
    // failing is wiped.
    ClearRangeTrial(line1, line2, eccentricity, revsPerDay, rmse);
    return false;
  }
  *line1 = first;
  *line2 = second;
  return true;
}

bool EvaluateRangeTrial(const RangeSearchPair& pair, double range, const TLE_FIT_OBS_SET& set,
                        RangeTrialResult* result) {
  // The order matters: a negative count has to be refused before it is cast to size_t. A count of
  // 4 needs 4 records and 12 site values. A refusal here leaves result untouched, while a failure
  // inside EvaluateRangeTLE clears it.
  if (set.count <= 0 || set.records.size() < static_cast<size_t>(set.count) ||
      set.siteVectors.size() < 3 * static_cast<size_t>(set.count)) {
    return false;
  }
  return EvaluateRangeTLE(pair.firstLine, pair.secondLine, pair.siteLine, range, set.records.data(),
                          set.siteVectors.data(), set.count, &result->line1, &result->line2,
                          &result->eccentricity, &result->revsPerDay, &result->rmse);
}
