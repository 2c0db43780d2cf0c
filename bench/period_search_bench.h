// What the period search benchmarks share: the 3,000-point test curve, processor time, and
// astropy's chi2 Lomb-Scargle power over a period grid through bench/lombscargle_chi2.py.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lightcurve/lc_point.h"

namespace periodbench {

constexpr double kTruePeriod = 5.27 / 24;  // days

// Ten nights of a two-peaked curve with deterministic noise.
inline LcPointList Curve3000() {
  LcPointList points;
  uint32_t state = 2024;
  for (int i = 0; i < 3000; ++i) {
    state = state * 1664525u + 1013904223u;
    LC_POINT p;
    p.time = 2460000.0 + (i / 300) + (i % 300) * 0.0012;
    const double phase = 2 * M_PI * (p.time - 2460000.0) / kTruePeriod;
    p.magnitude = 11.0 + 0.3 * std::cos(2 * phase) + 0.05 * std::sin(phase) + (static_cast<int>((state >> 8) % 1000) - 500) * 2e-5;
    points.push_back(p);
  }
  return points;
}

inline double ProcessSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

struct AstropyResult {
  bool ok = false;
  double seconds = 0;  // wall time of the power call
  double cpu = 0;      // its processor time
  double best = 0;     // period of the highest power (days)
};

// astropy's LombScargle(t, y, nterms, fit_mean=True, center_data=False).power(1 / periods, "chi2").
inline AstropyResult AstropyChi2(const std::string& benchDir, const LcPointList& points, int order,
                                 const std::vector<double>& periods) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto pointFile = dir / ("norvex_bench_ls_points_" + std::to_string(getpid()) + ".txt");
  const auto periodFile = dir / ("norvex_bench_ls_periods_" + std::to_string(getpid()) + ".txt");
  {
    std::ofstream out(pointFile);
    out.precision(17);
    for (const LC_POINT& p : points) out << p.time << " " << p.magnitude << "\n";
    std::ofstream grid(periodFile);
    grid.precision(17);
    for (double period : periods) grid << period << "\n";
  }
  const std::string command = "/usr/bin/python3 " + benchDir + "/lombscargle_chi2.py " + pointFile.string() + " " +
                              std::to_string(order) + " " + periodFile.string();
  AstropyResult result;
  FILE* pipe = popen(command.c_str(), "r");
  result.ok = pipe != nullptr && std::fscanf(pipe, "%lf %lf %lf", &result.seconds, &result.cpu, &result.best) == 3;
  if (pipe != nullptr) pclose(pipe);
  std::filesystem::remove(pointFile);
  std::filesystem::remove(periodFile);
  return result;
}

}  // namespace periodbench
