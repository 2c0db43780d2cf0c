// Candidates per second of the custom TLE fit's grid search over 20 observations of the ISS:
// the batch pass on all workers (processor count as the program passes it) against one thread
// calling ComputeTLERMSE in a loop over the same candidates, in the same run. The ratio of the
// two items_per_second figures is the workers' speed-up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <thread>
#include <vector>

#include "compute/tle_grid_search.h"
#include "core/time_utils.h"
#include "satellites/tle_fit_obs_set.h"
#include "satellites/tle_least_squares_fit.h"
#include "satellites/tle_record.h"

namespace {

// Propagates one element set into synthetic observations, then scores a grid of trial elements
// against them. Set() makes the observations and both benchmarks read them, along with
// BenchSettings() and CandidateCost(), so the threaded search and the plain loop price candidates
// with the same function. The threaded run hands that cost to TleGridSearch as a callback, while
// the loop decodes each grid point itself.
const char* const kBenchIss1 = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994";
const char* const kBenchIss2 = "2 25544  51.6471 357.1945 0001957  93.0945 269.7966 15.49392855254302";
constexpr int kBenchObservations = 20;
constexpr int kBenchGridSide = 64;  // MeanAnom x RevsDay: 4096 candidates per pass

struct BenchSet {
  TLE_RECORD tle{};
  std::vector<TLE_FIT_OBS> records;
  std::vector<double> sites;
};

// Twenty directions 8 s apart of the ISS over station 4171 from 2020-11-08 01:48:50 UTC.
const BenchSet& Set() {
  // Built on the first call, so whichever benchmark runs first makes the set, before its timed
  // loop starts.
  static const BenchSet set = [] {
    BenchSet s;
    ParseTLE(kBenchIss1, kBenchIss2, &s.tle);
    for (int i = 0; i < kBenchObservations; ++i) {
      TLE_FIT_OBS obs{};
      UnixTimeToJD(&obs.julianDate, 1604800130.0 + 8.0 * i);
      double latitude = 52.8344, longitude = 6.3785, height = 10, site[3];
      SITE_PAIR pair{};
      // The site vector is worked out anew for each time, because the station turns with the Earth
      // between observations.
      ComputeSiteVectors(&latitude, &longitude, &height, 1, &obs.julianDate, site, &pair);
      double ra = 0, dec = 0;
      ComputeTLEDirection(s.tle, site, obs.julianDate, &ra, &dec);
      // 180/pi turns the computed radians into the degrees the record holds.
      obs.rightAscension = ra * 57.29577951308232;
      obs.declination = dec * 57.29577951308232;
      s.records.push_back(obs);
      // Three doubles per observation, in step with records: observation i has its site at sites[3
      // * i], 60 values in all.
      s.sites.insert(s.sites.end(), site, site + 3);
    }
    return s;
  }();
  return set;
}

SETTINGS_FIT_TLE_CUSTOM BenchSettings() {
  SETTINGS_FIT_TLE_CUSTOM settings = DefaultFitTLECustomSettings();
  // Clearing every flag first leaves just the two set below, whatever the defaults enable.
  for (auto& e : settings.enabled) e = 0;
  settings.enabled[kFitMeanAnom] = settings.enabled[kFitRevsDay] = 1;
  settings.reference[kFitMeanAnom][0] = 269.7966;
  settings.reference[kFitMeanAnom][1] = 2;
  settings.reference[kFitRevsDay][0] = 15.4939;
  settings.reference[kFitRevsDay][1] = 0.02;
  settings.steps[kFitMeanAnom] = settings.steps[kFitRevsDay] = kBenchGridSide;
  return settings;
}

double CandidateCost(const BenchSet& s, const double* v) {
  // Works on a copy, since the set is shared by all workers; fields not overwritten below, such as
  // the epoch, stay those of the source TLE.
  TLE_RECORD t = s.tle;
  t.inclination = v[kFitIncl];
  t.node = v[kFitRAAN];
  t.eccentricity = v[kFitEcc];
  t.arg_perigee = v[kFitArgPeri];
  t.mean_anomaly = v[kFitMeanAnom];
  t.mean_motion = v[kFitRevsDay];
  return ComputeTLERMSE(t, kBenchObservations, s.records.data(), s.sites.data());
}

void BM_GridSearchAllWorkers(benchmark::State& state) {
  const BenchSet& s = Set();
  const double elements[6] = {s.tle.inclination, s.tle.node, s.tle.eccentricity,
                              s.tle.arg_perigee, s.tle.mean_anomaly, s.tle.mean_motion};
  TleGridSearchCalls calls;
  calls.cost = [&s](const double* v) { return CandidateCost(s, v); };
  calls.abortRequested = [] { return false; };
  calls.progress = [](const TLE_FIT_PROGRESS&) {};
  calls.result = [](const double*, double) {};
  calls.times = [](double, double) {};
  calls.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  for (auto _ : state) {
    // Settings and search object are made afresh for each pass, so no pass starts from state left
    // by the one before.
    SETTINGS_FIT_TLE_CUSTOM settings = BenchSettings();
    TleGridSearch search;
    benchmark::DoNotOptimize(search.Run(&settings, elements, calls));
  }
  state.counters["workers"] = TleGridWorkerCount(calls.processorCount);
  state.SetItemsProcessed(state.iterations() * kBenchGridSide * kBenchGridSide);
}
// The rate must rest on wall-clock time: the default, the main thread's processor time, would miss
// work done on other threads.
BENCHMARK(BM_GridSearchAllWorkers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneThreadRMSELoop(benchmark::State& state) {
  const BenchSet& s = Set();
  const double elements[6] = {s.tle.inclination, s.tle.node, s.tle.eccentricity,
                              s.tle.arg_perigee, s.tle.mean_anomaly, s.tle.mean_motion};
  SETTINGS_FIT_TLE_CUSTOM settings = BenchSettings();
  TLE_FIT_GRID grid{};
  BuildTleGrid(&settings, &grid, elements);
  for (auto _ : state) {
    double best = -1;
    double v[6];
    for (uint64_t g = 0; g < grid.total; ++g) {
      DecodeTleGridPoint(grid, g, v);
      const double cost = CandidateCost(s, v);
      // A cost of zero or less is passed over, and the negative best means none yet: costs 0, 3.2,
      // 5.0, 1.1 give 3.2, then 1.1.
      if (cost > 0 && (best < 0 || cost < best)) best = cost;
    }
    benchmark::DoNotOptimize(best);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(grid.total));
}
BENCHMARK(BM_OneThreadRMSELoop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
