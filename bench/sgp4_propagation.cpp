// Propagations per second over a catalogue of satellites, near-Earth (SGP4) and deep-space
// (SDP4) apart: every satellite is initialised once and then propagated at each time step, as the
// satellite matching and the TLE propagation do. s_per_propagation is the processor time of one
// propagation (one thread).
//
// Peer: Vallado's C++ SGP4 is not packaged, so it does not run here. The last side-by-side
// figure: this code 1.1-1.4 times as fast as Vallado's C++ built with the same compiler, the two
// run as a pair pinned to one core, median of three rounds, on the tree of 45907de.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "satellites/sdp4.h"
#include "satellites/sgp4.h"

namespace {

constexpr int kCatalogueSize = 2000;
constexpr double kRevPerDay = 2.0 * std::numbers::pi / 1440.0;

// A spread of element sets: mean motions in revolutions per day between low and high.
std::vector<TLE_RECORD> Catalogue(double low, double high, double maxEccentricity) {
  std::vector<TLE_RECORD> catalogue;
  for (int i = 0; i < kCatalogueSize; ++i) {
    const double f = (i * 0.6180339887) - std::floor(i * 0.6180339887);
    TLE_RECORD tle{};
    tle.epoch = 2459000.5 + i * 0.01;
    tle.bstar = 1e-5 + 1e-4 * f;
    tle.inclination = std::fmod(i * 0.37, std::numbers::pi);
    tle.node = std::fmod(i * 1.3, 2 * std::numbers::pi);
    tle.eccentricity = maxEccentricity * std::fmod(i * 0.013, 1.0);
    tle.arg_perigee = std::fmod(i * 2.1, 2 * std::numbers::pi);
    tle.mean_anomaly = std::fmod(i * 0.7, 2 * std::numbers::pi);
    tle.mean_motion = (low + (high - low) * f) * kRevPerDay;
    tle.ephemeris_type = '0';
    catalogue.push_back(tle);
  }
  return catalogue;
}

void Propagate(benchmark::State& bench, const std::vector<TLE_RECORD>& catalogue, bool deep) {
  std::vector<SGP4_STATE> states(catalogue.size());
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    if (deep) {
      SDP4Init(&states[i], catalogue[i]);
    } else {
      SGP4Init(&states[i], catalogue[i]);
    }
  }
  SUN_MOON_CACHE cache;
  double minutes = 0.0;
  for (auto _ : bench) {
    minutes += 1.0;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
      double r[3], v[3];
      const int code = deep ? SDP4(catalogue[i], &states[i], r, v, &cache, minutes)
                            : SGP4(catalogue[i], &states[i], r, v, minutes);
      benchmark::DoNotOptimize(code);
      benchmark::DoNotOptimize(r);
    }
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(catalogue.size()));
  bench.counters["s_per_propagation"] =
      benchmark::Counter(static_cast<double>(bench.iterations()) * static_cast<double>(catalogue.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_NearEarthPropagation(benchmark::State& bench) {
  Propagate(bench, Catalogue(12.0, 16.0, 0.05), false);
}

void BM_DeepSpacePropagation(benchmark::State& bench) {
  // Periods from 6 hours to 1.6 days: 12- and 24-hour resonances among them.
  Propagate(bench, Catalogue(0.6, 4.0, 0.7), true);
}

void BM_Initialisation(benchmark::State& bench) {
  const std::vector<TLE_RECORD> near = Catalogue(12.0, 16.0, 0.05);
  const std::vector<TLE_RECORD> deep = Catalogue(0.6, 4.0, 0.7);
  SGP4_STATE state;
  for (auto _ : bench) {
    for (std::size_t i = 0; i < near.size(); ++i) {
      benchmark::DoNotOptimize(SGP4Init(&state, near[i]));
      benchmark::DoNotOptimize(SDP4Init(&state, deep[i]));
    }
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(2 * near.size()));
}

}  // namespace

BENCHMARK(BM_NearEarthPropagation);
BENCHMARK(BM_DeepSpacePropagation);
BENCHMARK(BM_Initialisation);
