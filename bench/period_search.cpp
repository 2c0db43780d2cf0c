// The period search over 3,000 points and 20,000 trial periods at order 4, on one thread and on
// every core, beside astropy's chi2 Lomb-Scargle power of the same model over the same grid
// (python3-astropy through bench/lombscargle_chi2.py).
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "lightcurve/period_search.h"
#include "period_search_bench.h"

namespace {

// Times two searches of one synthetic curve and has each report its winning period in hours as
// best_h, so the rows can be compared on result as well as speed. The in-process search is timed
// by wall clock around the whole run, while the astropy row takes its time from what the script
// reports.
constexpr int kTrials = 20000;
constexpr int kOrder = 4;
// In days: 2 h to 12 h, which brackets the curve's 5.27 h period.
constexpr double kStart = 2.0 / 24, kStop = 12.0 / 24;

using periodbench::ProcessSeconds;

LcPointList Curve() { return periodbench::Curve3000(); }

// Each trial holds its period in time and its score in magnitude, lower being better; ties keep
// the earliest trial, and an empty list gives 0.
double BestPeriod(const LcPointList& trials) {
  size_t best = 0;
  for (size_t i = 1; i < trials.size(); ++i) {
    if (trials[i].magnitude < trials[best].magnitude) best = i;
  }
  return trials.empty() ? 0.0 : trials[best].time;
}

void BM_PeriodSearch(benchmark::State& state) {
  const LcPointList points = Curve();
  PeriodSearchRun run;
  run.start = kStart;
  run.stop = kStop;
  run.steps = kTrials;
  run.fitOrder = kOrder;
  run.threads = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
  run.epoch = points.front().time;
  double best = 0;
  // Taken once before the loop, so cpu_s is the cost of one search only while Iterations(1)
  // stands.
  const double cpuStart = ProcessSeconds();
  for (auto _ : state) {
    CPeriodSearch search;
    search.Start(points, run, nullptr, nullptr);
    search.Wait();
    best = BestPeriod(search.TakeResults());
  }
  state.counters["cpu_s"] = ProcessSeconds() - cpuStart;  // every thread's processor time
  state.counters["threads"] = run.threads;
  state.counters["best_h"] = best * 24;
}
BENCHMARK(BM_PeriodSearch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_AstropyLombScargleChi2(benchmark::State& state) {
  const LcPointList points = Curve();
  std::vector<double> periods;
  // 10 h over 20,000 trials is 1.8 s per step; kStop itself is not a trial.
  const double step = (kStop - kStart) / kTrials;
  for (int i = 0; i < kTrials; ++i) periods.push_back(kStart + i * step);
  periodbench::AstropyResult result;
  for (auto _ : state) {
    result = periodbench::AstropyChi2(NORVEX_BENCH_DIR, points, kOrder, periods);
    if (!result.ok) return state.SkipWithError("lombscargle_chi2.py failed (is python3-astropy installed?)");
    // Leaves Python's start-up and the writing of the input files out of the reported time.
    state.SetIterationTime(result.seconds);
  }
  state.counters["cpu_s"] = result.cpu;
  state.counters["best_h"] = result.best * 24;
}
BENCHMARK(BM_AstropyLombScargleChi2)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
