// Normal equations of small linear least-squares problems and the dense matrix helpers they use:
// Gauss-Jordan inversion with partial pivoting, one step of iterative refinement, and products.
// Matrices are row-major arrays of doubles.
#pragma once

#include <memory>
#include <vector>

// The normal matrix (n x n) and right-hand side (n) of a problem with n unknowns.
struct LSQ_SYSTEM {
  int n = 0;
  int observations = 0;
  std::vector<double> normal;
  std::vector<double> rhs;
};

// A system of N unknowns held in fixed arrays, for per-pixel loops of small fits: no allocation,
// and the accumulation inlines with loops of known length. Each element gets exactly the
// operations LsqAddObservation gives it, so the results match LSQ_SYSTEM's bit for bit when the
// caller compiles without floating-point contraction.
template <int N>
struct LSQ_FIXED_SYSTEM {
  static_assert(N >= 1);
  int observations = 0;
  double normal[N * N] = {};
  double rhs[N] = {};
};

// Results of LsqSolve.
constexpr int LSQ_OK = 0;
constexpr int LSQ_TOO_FEW_OBSERVATIONS = -1;
constexpr int LSQ_SINGULAR = -2;

// A zeroed system of n unknowns; null when n < 1 or memory runs out.
std::unique_ptr<LSQ_SYSTEM> LsqCreate(int n);
// Adds one observation: w² g_i g_j to the normal matrix and w² r g_i to the right-hand side.
void LsqAddObservation(LSQ_SYSTEM* system, const double* gradient, double residual, double weight);
// The n corrections: LSQ_OK, LSQ_TOO_FEW_OBSERVATIONS (fewer observations than unknowns) or
// LSQ_SINGULAR (the normal matrix cannot be inverted).
int LsqSolve(const LSQ_SYSTEM& system, double* corrections);
// LsqSolve on normal equations in plain arrays (n x n normal matrix, n right-hand sides).
int LsqSolveArrays(const double* normal, const double* rhs, int n, int observations, double* corrections);

template <int N>
inline void LsqAddObservation(LSQ_FIXED_SYSTEM<N>* s, const double* g, double residual, double weight) {
  const double w2 = weight * weight;
  for (int i = 0; i < N; ++i) {
    const double wg = w2 * g[i];
    for (int j = 0; j < N; ++j) s->normal[i * N + j] += wg * g[j];
    s->rhs[i] += wg * residual;
  }
  ++s->observations;
}

// LsqAddObservation with weight 1 that fills only the upper triangle (j >= i) of the normal matrix;
// LsqCompleteLower then copies it below the diagonal. The result has the bits of the full
// accumulation: w² g_i is g_i when w is 1, and g_i g_j equals g_j g_i.
template <int N>
inline void LsqAddUnitObservationUpper(LSQ_FIXED_SYSTEM<N>* s, const double* g, double residual) {
  for (int i = 0; i < N; ++i) {
    for (int j = i; j < N; ++j) s->normal[i * N + j] += g[i] * g[j];
    s->rhs[i] += g[i] * residual;
  }
  ++s->observations;
}

template <int N>
inline void LsqCompleteLower(LSQ_FIXED_SYSTEM<N>* s) {
  for (int i = 1; i < N; ++i) {
    for (int j = 0; j < i; ++j) s->normal[i * N + j] = s->normal[j * N + i];
  }
}

template <int N>
int LsqSolve(const LSQ_FIXED_SYSTEM<N>& s, double* corrections) {
  return LsqSolveArrays(s.normal, s.rhs, N, s.observations, corrections);
}

// The inverse of the n x n matrix by Gauss-Jordan elimination; empty when a pivot column is all
// zero.
std::vector<double> MatrixInvert(const double* matrix, int n);
// MatrixInvert followed by one refinement step X' = X - X (A X - I); empty when singular.
std::vector<double> MatrixInvertRefined(const double* matrix, int n);
// out (rows x columns) = a (rows x inner) times b (inner x columns); out must not alias a or b.
void MatrixMultiply(double* out, const double* a, int rows, int inner, const double* b, int columns);
