// The period search over 3,000 points and 20,000 trial periods at order 4, on one thread and on
// every core, beside astropy's chi2 Lomb-Scargle power of the same model over the same grid
// (python3-astropy through bench/lombscargle_chi2.py).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "lightcurve/period_search.h"

namespace {

constexpr int kPoints = 3000;
constexpr int kTrials = 20000;
constexpr int kOrder = 4;
constexpr double kStart = 2.0 / 24, kStop = 12.0 / 24;
constexpr double kTruePeriod = 5.27 / 24;

// Ten nights of a two-peaked curve with deterministic noise.
LcPointList Curve() {
  LcPointList points;
  uint32_t state = 2024;
  for (int i = 0; i < kPoints; ++i) {
    state = state * 1664525u + 1013904223u;
    LC_POINT p;
    p.time = 2460000.0 + (i / 300) + (i % 300) * 0.0012;
    const double phase = 2 * M_PI * (p.time - 2460000.0) / kTruePeriod;
    p.magnitude = 11.0 + 0.3 * std::cos(2 * phase) + 0.05 * std::sin(phase) + (static_cast<int>((state >> 8) % 1000) - 500) * 2e-5;
    points.push_back(p);
  }
  return points;
}

double ProcessSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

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
  const auto dir = std::filesystem::temp_directory_path();
  const auto pointFile = dir / ("norvex_bench_ls_points_" + std::to_string(getpid()) + ".txt");
  const auto periodFile = dir / ("norvex_bench_ls_periods_" + std::to_string(getpid()) + ".txt");
  {
    std::ofstream out(pointFile);
    out.precision(17);
    for (const LC_POINT& p : points) out << p.time << " " << p.magnitude << "\n";
    std::ofstream periods(periodFile);
    periods.precision(17);
    const double step = (kStop - kStart) / kTrials;
    for (int i = 0; i < kTrials; ++i) periods << kStart + i * step << "\n";
  }
  const std::string command = "/usr/bin/python3 " NORVEX_BENCH_DIR "/lombscargle_chi2.py " + pointFile.string() + " " +
                              std::to_string(kOrder) + " " + periodFile.string();
  double seconds = 0, cpu = 0, best = 0;
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    const bool ok = pipe != nullptr && std::fscanf(pipe, "%lf %lf %lf", &seconds, &cpu, &best) == 3;
    if (pipe != nullptr) pclose(pipe);
    if (!ok) {
      std::filesystem::remove(pointFile);
      std::filesystem::remove(periodFile);
      return state.SkipWithError("lombscargle_chi2.py failed (is python3-astropy installed?)");
    }
    state.SetIterationTime(seconds);
  }
  std::filesystem::remove(pointFile);
  std::filesystem::remove(periodFile);
  state.counters["cpu_s"] = cpu;
  state.counters["best_h"] = best * 24;
}
BENCHMARK(BM_AstropyLombScargleChi2)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
