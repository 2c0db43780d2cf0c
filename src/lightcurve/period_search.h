// The period search engine: trial periods evenly spaced over a range, split into one contiguous
// sub-range per worker on the platform's thread pool, each trial a phased fit of the curve.
#pragma once

#include <functional>
#include <memory>

#include "lightcurve/lc_point.h"

struct PeriodSearchRun {
  int method = 0;        // 0 Fourier series, 1 phase bins
  double start = 0;      // days; 0 is searched from one millisecond
  double stop = 0;       // days
  int steps = 0;         // trials of the whole range
  int fitOrder = 4;
  int threads = 1;       // sub-ranges; at least 1
  int samples = 1000;    // phases at which the amplitude is sampled
  double epoch = 0;      // days; the curve's earliest time
};

// The trial periods of one worker: count trials from first, step apart.
struct TrialRange {
  double first = 0;
  double step = 0;
  int count = 0;
};
// Worker index of threads over [start, stop) with steps trials in all (steps / threads each).
TrialRange PeriodSearchTrialRange(double start, double stop, int steps, int threads, int index);

// One trial fit: RMSE (magnitudes) and amplitude of the points phased at the period.
void FitTrialPeriod(const LcPointList& points, int method, int samples, int order, double period, double epoch,
                    double* rmse, double* amplitude);

class CPeriodSearch {
 public:
  // Called on a worker thread: a higher whole percent of the trials is done.
  using ProgressCallback = std::function<void(int percent)>;
  // Called once on a worker thread when every worker has finished (also after Abort).
  using DoneCallback = std::function<void()>;

  CPeriodSearch();
  // Stops a running search and waits for its workers; no callback is called after it returns.
  ~CPeriodSearch();
  CPeriodSearch(const CPeriodSearch&) = delete;
  CPeriodSearch& operator=(const CPeriodSearch&) = delete;

  // Starts a search over a copy of points; false while one is running.
  bool Start(const LcPointList& points, const PeriodSearchRun& run, ProgressCallback progress, DoneCallback done);
  // Asks the workers to stop after their current trial.
  void Abort();
  bool IsRunning() const;
  // Waits until the running search has finished (for callers that have no message loop).
  void Wait();
  // The trials of the last finished search in ascending period (time = period in days,
  // magnitude = 100 * RMSE, phaseAngle = amplitude); the search must have finished.
  LcPointList TakeResults();

 private:
  struct State;
  std::shared_ptr<State> state_;
};
