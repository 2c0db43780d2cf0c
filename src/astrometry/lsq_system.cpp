// Small least-squares systems and dense matrix inversion.
#include "astrometry/lsq_system.h"

#include <cmath>
#include <new>
#include <utility>

std::unique_ptr<LSQ_SYSTEM> LsqCreate(int n) {
  if (n < 1) return nullptr;
  auto system = std::unique_ptr<LSQ_SYSTEM>(new (std::nothrow) LSQ_SYSTEM);
  if (!system) return nullptr;
  try {
    system->normal.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0);
    system->rhs.assign(static_cast<size_t>(n), 0.0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  system->n = n;
  return system;
}

void LsqAddObservation(LSQ_SYSTEM* s, const double* g, double residual, double weight) {
  const double w2 = weight * weight;
  const size_t n = static_cast<size_t>(s->n);
  for (size_t i = 0; i < n; ++i) {
    const double wg = w2 * g[i];
    for (size_t j = 0; j < n; ++j) s->normal[i * n + j] += wg * g[j];
    s->rhs[i] += wg * residual;
  }
  ++s->observations;
}

int LsqSolve(const LSQ_SYSTEM& s, double* corrections) {
  if (s.observations < s.n) return LSQ_TOO_FEW_OBSERVATIONS;
  const std::vector<double> inverse = MatrixInvertRefined(s.normal.data(), s.n);
  if (inverse.empty()) return LSQ_SINGULAR;
  MatrixMultiply(corrections, inverse.data(), s.n, s.n, s.rhs.data(), 1);
  return LSQ_OK;
}

std::vector<double> MatrixInvert(const double* matrix, int n) {
  if (n < 1) return {};
  const size_t m = static_cast<size_t>(n);
  std::vector<double> a(matrix, matrix + m * m);
  std::vector<double> inv(m * m, 0.0);
  for (size_t i = 0; i < m; ++i) inv[i * m + i] = 1.0;
  for (size_t col = 0; col < m; ++col) {
    size_t pivot = col;
    for (size_t r = col + 1; r < m; ++r) {
      if (std::fabs(a[r * m + col]) > std::fabs(a[pivot * m + col])) pivot = r;
    }
    const double p = a[pivot * m + col];
    if (p == 0.0 || !std::isfinite(p)) return {};
    if (pivot != col) {
      for (size_t k = 0; k < m; ++k) {
        std::swap(a[pivot * m + k], a[col * m + k]);
        std::swap(inv[pivot * m + k], inv[col * m + k]);
      }
    }
    for (size_t k = 0; k < m; ++k) {
      a[col * m + k] /= p;
      inv[col * m + k] /= p;
    }
    for (size_t r = 0; r < m; ++r) {
      if (r == col) continue;
      const double f = a[r * m + col];
      if (f == 0.0) continue;
      for (size_t k = 0; k < m; ++k) {
        a[r * m + k] -= f * a[col * m + k];
        inv[r * m + k] -= f * inv[col * m + k];
      }
    }
  }
  return inv;
}

std::vector<double> MatrixInvertRefined(const double* matrix, int n) {
  std::vector<double> x = MatrixInvert(matrix, n);
  if (x.empty()) return x;
  const size_t m = static_cast<size_t>(n);
  std::vector<double> ax(m * m), correction(m * m);
  MatrixMultiply(ax.data(), matrix, n, n, x.data(), n);
  for (size_t i = 0; i < m; ++i) ax[i * m + i] -= 1.0;
  MatrixMultiply(correction.data(), x.data(), n, n, ax.data(), n);
  for (size_t i = 0; i < m * m; ++i) x[i] -= correction[i];
  return x;
}

void MatrixMultiply(double* out, const double* a, int rows, int inner, const double* b, int columns) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      double sum = 0.0;
      for (int k = 0; k < inner; ++k) sum += a[r * inner + k] * b[k * columns + c];
      out[r * columns + c] = sum;
    }
  }
}
