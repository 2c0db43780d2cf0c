// TleGridSearch: the exhaustive search of the custom TLE fit. Every combination of six mean
// elements on a grid around reference values is scored by the caller's cost function on processor
// workers, in batches of 4096 x 4096 grid points; the lowest score of each batch position is kept
// and the best of all is handed back with progress and timing reports along the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "compute/settings_fit_tle_custom.h"

class GpuContext;

// Element order as in the settings; angles in radians, the mean motion in radians per minute.
struct TLE_FIT_GRID {
  double step[kFitElementCount];
  double minimum[kFitElementCount];
  double maximum[kFitElementCount];
  int32_t steps[kFitElementCount];
  uint64_t total;  // product of the step counts
};
static_assert(sizeof(TLE_FIT_GRID) == 176);
static_assert(offsetof(TLE_FIT_GRID, minimum) == 48);
static_assert(offsetof(TLE_FIT_GRID, maximum) == 96);
static_assert(offsetof(TLE_FIT_GRID, steps) == 144);
static_assert(offsetof(TLE_FIT_GRID, total) == 168);

// Grid points per batch: 4096 rows of 4096 columns.
constexpr uint64_t kTleGridRowPoints = 4096;
constexpr uint64_t kTleGridBatchPoints = kTleGridRowPoints * 4096;
// Entries of the best list.
constexpr int kTleGridBestCount = 5;

// What a progress report carries.
struct TLE_FIT_PROGRESS {
  int32_t pass;      // always 1: one pass per search
  double elapsedMs;  // since the pass started
  double percent;
};

struct TleGridSearchCalls {
  // The score of one candidate (six element values); called from several workers at once.
  std::function<double(const double* elements)> cost;
  // Read before the pass, after setting up, after every batch and by the workers once per row of
  // the batch (any thread).
  std::function<bool()> abortRequested;
  // After every batch; the search waits for it to return.
  std::function<void(const TLE_FIT_PROGRESS&)> progress;
  // Once, when the pass finished: the best candidate's six values and its score.
  std::function<void(const double* elements, double cost)> result;
  // After the pass, also an aborted one: wall time of the pass and the summed batch times.
  std::function<void(double totalMs, double computeMs)> times;
  int processorCount = 1;
};

// Builds the grid from the settings and the input TLE's six elements (radians, radians per
// minute). Eccentricity and mean motion windows that would start below zero are moved up, their
// new centre written back into the settings.
void BuildTleGrid(SETTINGS_FIT_TLE_CUSTOM* settings, TLE_FIT_GRID* grid, const double* tleElements);
// The six values of grid point g (mean motion the fastest digit).
void DecodeTleGridPoint(const TLE_FIT_GRID& grid, uint64_t g, double* values);
// Workers per batch: 1 below four processors, else two fewer than the processors.
int TleGridWorkerCount(int processorCount);

class TleGridSearch {
 public:
  TleGridSearch();
  ~TleGridSearch();
  TleGridSearch(const TleGridSearch&) = delete;
  TleGridSearch& operator=(const TleGridSearch&) = delete;

  // Sets up a compute context, then runs one pass over the grid. False only when the context
  // cannot be set up (nothing is evaluated or reported); true after a finished or aborted pass.
  // outElements (may be null) receives the best candidate's values.
  bool Run(SETTINGS_FIT_TLE_CUSTOM* settings, const double* tleElements, const TleGridSearchCalls& calls,
           double* outElements = nullptr);
  void Release();

 private:
  std::unique_ptr<GpuContext> m_pContext;
};
