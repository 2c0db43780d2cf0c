// The solvers that put an observation of U, B, V, R or I on the standard system: the candidate
// search over band combinations, coefficients and methods, and the 31 solvers' equations.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "transforms/transform_records.h"

constexpr int kTransformBandCount = 5;  // U B V R I
constexpr int kMaxTransformPasses = 20;
constexpr double kTransformConvergence = 0.0001;

// One observation per band U..I (null where the combination has none; the target in its own
// band's place).
using TransformBandObs = std::array<const TRANSFORM_OBS*, kTransformBandCount>;

// The comparison star (never null on success) and the check star (may be null) of an observation.
using CompStarLookup = std::function<bool(const TRANSFORM_OBS& obs, const VSP_CHART_STAR** comp,
                                          const VSP_CHART_STAR** check)>;

// The solver number (1 to 31) that the candidate search takes for a target of `band` when the
// bands marked present have observations, or 0 when none fits. method is TransformMethod.
int FindTransformSolver(int band, const std::array<bool, kTransformBandCount>& present,
                        const TransformCoefTable& coefficients, int method, const TRANSFORM_HEADER_VALUES& header);

struct TransformSolveOutcome {
  bool solved = false;  // false when a comparison star was missing
  int passes = 0;       // passes evaluated (1 for the direct solvers)
  bool converged = true;
  std::array<double, kTransformBandCount> values{};  // the standard magnitudes of the combination
};

// Runs solver `solver` for target with the observations of its combination: finds every
// comparison star (bands U..I; the first failure ends it), evaluates the equations, and on
// success stores the target's result and sets its transformed flag. Status lines go to status.
TransformSolveOutcome RunTransformSolver(int solver, TRANSFORM_OBS& target, const TransformBandObs& bands,
                                         const TransformCoefTable& coefficients,
                                         const TRANSFORM_HEADER_VALUES& header, const CompStarLookup& findCompStars,
                                         const std::function<void(const std::string&)>& status);

// The bands (bit per band U..I) a solver works on; 0 for an unknown number.
unsigned TransformSolverBands(int solver);
