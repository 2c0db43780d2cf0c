// Small least-squares systems and dense matrix inversion.
#include "astrometry/lsq_system.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <type_traits>
#include <utility>

#include "compute/pixel_lanes.h"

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

namespace {

// Systems up to this many unknowns are solved in stack buffers.
constexpr size_t kLsqStackUnknowns = 8;

// The helpers below take the matrix size either as a size_t or, for the sizes solved most often,
// as a std::integral_constant, so their loops get a known length; the operations are the same.
template <typename Size>
void SquareMultiply(double* out, const double* a, const double* b, Size m) {
  for (size_t r = 0; r < m; ++r) {
    for (size_t c = 0; c < m; ++c) {
      double sum = 0.0;
      for (size_t k = 0; k < m; ++k) sum += a[r * m + k] * b[k * m + c];
      out[r * m + c] = sum;
    }
  }
}

// Gauss-Jordan elimination with partial pivoting: a (m x m, destroyed) times inv becomes the
// identity; inv starts as anything and ends as the inverse. False when a pivot column is all zero
// or not finite. Once column col is eliminated, a's columns up to col are never read again (they
// would hold the identity's), so the steps after the row swap update only the columns right of
// it; every value read gets the operations of the full elimination.
template <typename Size>
bool GaussJordanInvert(double* a, double* inv, Size m) {
  std::fill(inv, inv + m * m, 0.0);
  for (size_t i = 0; i < m; ++i) inv[i * m + i] = 1.0;
  for (size_t col = 0; col < m; ++col) {
    size_t pivot = col;
    for (size_t r = col + 1; r < m; ++r) {
      if (std::fabs(a[r * m + col]) > std::fabs(a[pivot * m + col])) pivot = r;
    }
    const double p = a[pivot * m + col];
    if (p == 0.0 || !std::isfinite(p)) return false;
    if (pivot != col) {
      for (size_t k = col; k < m; ++k) std::swap(a[pivot * m + k], a[col * m + k]);
      for (size_t k = 0; k < m; ++k) std::swap(inv[pivot * m + k], inv[col * m + k]);
    }
    for (size_t k = col + 1; k < m; ++k) a[col * m + k] /= p;
    for (size_t k = 0; k < m; ++k) inv[col * m + k] /= p;
    for (size_t r = 0; r < m; ++r) {
      if (r == col) continue;
      const double f = a[r * m + col];
      if (f == 0.0) continue;
      for (size_t k = col + 1; k < m; ++k) a[r * m + k] -= f * a[col * m + k];
      for (size_t k = 0; k < m; ++k) inv[r * m + k] -= f * inv[col * m + k];
    }
  }
  return true;
}

// One refinement step X' = X - X (A X - I) on the inverse x of matrix; ax and correction are
// m x m scratch buffers.
template <typename Size>
void RefineInverse(const double* matrix, double* x, double* ax, double* correction, Size m) {
  SquareMultiply(ax, matrix, x, m);
  for (size_t i = 0; i < m; ++i) ax[i * m + i] -= 1.0;
  SquareMultiply(correction, x, ax, m);
  for (size_t i = 0; i < m * m; ++i) x[i] -= correction[i];
}

// Inversion, refinement and product in stack buffers, for m <= kLsqStackUnknowns.
template <typename Size>
int SolveInStack(const double* normal, const double* rhs, Size m, double* corrections) {
  constexpr size_t kSize = kLsqStackUnknowns * kLsqStackUnknowns;
  double a[kSize], inverse[kSize], ax[kSize], correction[kSize];
  std::copy(normal, normal + m * m, a);
  if (!GaussJordanInvert(a, inverse, m)) return LSQ_SINGULAR;
  RefineInverse(normal, inverse, ax, correction, m);
  for (size_t r = 0; r < m; ++r) {
    double sum = 0.0;
    for (size_t k = 0; k < m; ++k) sum += inverse[r * m + k] * rhs[k];
    corrections[r] = sum;
  }
  return LSQ_OK;
}

#ifdef NORVEX_PIXEL_LANES

// SolveInStack for five unknowns in AVX2 code: each matrix row is a register of its first four
// entries and the fifth entry apart, and every entry gets the operations and order of the plain
// helpers (whole rows are scaled and reduced, also a's entries that are read no more).
struct Rows5 {
  __m256d head[5];
  double tail[5];
};

[[gnu::target("avx2")]] inline Rows5 LoadRows5(const double* m) {
  Rows5 rows;
  for (int r = 0; r < 5; ++r) {
    rows.head[r] = _mm256_loadu_pd(m + 5 * r);
    rows.tail[r] = m[5 * r + 4];
  }
  return rows;
}

// out = a b, each entry's sum from 0 over k in order.
[[gnu::target("avx2")]] inline Rows5 Multiply5(const Rows5& a, const Rows5& b) {
  alignas(32) double lanes[4];
  Rows5 out;
  for (int r = 0; r < 5; ++r) {
    _mm256_store_pd(lanes, a.head[r]);
    const double row[5] = {lanes[0], lanes[1], lanes[2], lanes[3], a.tail[r]};
    __m256d head = _mm256_setzero_pd();
    double tail = 0.0;
    for (int k = 0; k < 5; ++k) {
      head = _mm256_add_pd(head, _mm256_mul_pd(_mm256_set1_pd(row[k]), b.head[k]));
      tail += row[k] * b.tail[k];
    }
    out.head[r] = head;
    out.tail[r] = tail;
  }
  return out;
}

[[gnu::target("avx2")]] inline double Entry5(const Rows5& m, int r, int c) {
  if (c == 4) return m.tail[r];
  alignas(32) double lanes[4];
  _mm256_store_pd(lanes, m.head[r]);
  return lanes[c];
}

[[gnu::target("avx2")]] int SolveInStack5Avx2(const double* normal, const double* rhs, double* corrections) {
  const Rows5 matrix = LoadRows5(normal);
  Rows5 a = matrix, inv;
  for (int r = 0; r < 5; ++r) {
    alignas(32) double unit[5] = {0, 0, 0, 0, 0};
    unit[r] = 1.0;
    inv.head[r] = _mm256_load_pd(unit);
    inv.tail[r] = unit[4];
  }
  // The columns of a, kept apart for the pivot search and the factors.
  double column[5][5];
  auto readColumn = [&](int col) {
    for (int r = 0; r < 5; ++r) column[col][r] = Entry5(a, r, col);
  };
  for (int col = 0; col < 5; ++col) {
    readColumn(col);
    int pivot = col;
    for (int r = col + 1; r < 5; ++r) {
      if (std::fabs(column[col][r]) > std::fabs(column[col][pivot])) pivot = r;
    }
    const double p = column[col][pivot];
    if (p == 0.0 || !std::isfinite(p)) return LSQ_SINGULAR;
    if (pivot != col) {
      std::swap(a.head[pivot], a.head[col]);
      std::swap(a.tail[pivot], a.tail[col]);
      std::swap(inv.head[pivot], inv.head[col]);
      std::swap(inv.tail[pivot], inv.tail[col]);
      std::swap(column[col][pivot], column[col][col]);
    }
    const __m256d vp = _mm256_set1_pd(p);
    a.head[col] = _mm256_div_pd(a.head[col], vp);
    a.tail[col] /= p;
    inv.head[col] = _mm256_div_pd(inv.head[col], vp);
    inv.tail[col] /= p;
    for (int r = 0; r < 5; ++r) {
      if (r == col) continue;
      const double f = column[col][r];
      if (f == 0.0) continue;
      const __m256d vf = _mm256_set1_pd(f);
      a.head[r] = _mm256_sub_pd(a.head[r], _mm256_mul_pd(vf, a.head[col]));
      a.tail[r] -= f * a.tail[col];
      inv.head[r] = _mm256_sub_pd(inv.head[r], _mm256_mul_pd(vf, inv.head[col]));
      inv.tail[r] -= f * inv.tail[col];
    }
  }
  // One refinement step X' = X - X (A X - I).
  Rows5 ax = Multiply5(matrix, inv);
  for (int i = 0; i < 5; ++i) {
    if (i == 4) {
      ax.tail[4] -= 1.0;
    } else {
      alignas(32) double lanes[4];
      _mm256_store_pd(lanes, ax.head[i]);
      lanes[i] -= 1.0;
      ax.head[i] = _mm256_load_pd(lanes);
    }
  }
  const Rows5 correction = Multiply5(inv, ax);
  for (int r = 0; r < 5; ++r) {
    alignas(32) double lanes[4];
    _mm256_store_pd(lanes, _mm256_sub_pd(inv.head[r], correction.head[r]));
    const double row[5] = {lanes[0], lanes[1], lanes[2], lanes[3], inv.tail[r] - correction.tail[r]};
    double sum = 0.0;
    for (int k = 0; k < 5; ++k) sum += row[k] * rhs[k];
    corrections[r] = sum;
  }
  return LSQ_OK;
}

#endif

}  // namespace

int LsqSolve(const LSQ_SYSTEM& s, double* corrections) {
  return LsqSolveArrays(s.normal.data(), s.rhs.data(), s.n, s.observations, corrections);
}

int LsqSolveArrays(const double* normal, const double* rhs, int n, int observations, double* corrections) {
  if (observations < n) return LSQ_TOO_FEW_OBSERVATIONS;
  if (n < 1) return LSQ_SINGULAR;
  const size_t m = static_cast<size_t>(n);
  if (m > kLsqStackUnknowns) {
    const std::vector<double> inverse = MatrixInvertRefined(normal, n);
    if (inverse.empty()) return LSQ_SINGULAR;
    MatrixMultiply(corrections, inverse.data(), n, n, rhs, 1);
    return LSQ_OK;
  }
  if (m == 5) {
#ifdef NORVEX_PIXEL_LANES
    if (MachineHasAvx2()) return SolveInStack5Avx2(normal, rhs, corrections);
#endif
    return SolveInStack(normal, rhs, std::integral_constant<size_t, 5>(), corrections);
  }
  return SolveInStack(normal, rhs, m, corrections);
}

std::vector<double> MatrixInvert(const double* matrix, int n) {
  if (n < 1) return {};
  const size_t m = static_cast<size_t>(n);
  std::vector<double> a(matrix, matrix + m * m);
  std::vector<double> inv(m * m);
  if (!GaussJordanInvert(a.data(), inv.data(), m)) return {};
  return inv;
}

std::vector<double> MatrixInvertRefined(const double* matrix, int n) {
  std::vector<double> x = MatrixInvert(matrix, n);
  if (x.empty()) return x;
  const size_t m = static_cast<size_t>(n);
  std::vector<double> ax(m * m), correction(m * m);
  RefineInverse(matrix, x.data(), ax.data(), correction.data(), m);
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
