// The normal equations of one step of the Gaussian star fit.
#include "astrometry/psf_fit_step.h"

#include <cmath>
#include <vector>

#include "compute/pixel_lanes.h"

namespace {

constexpr uint16_t kSaturated = 65535;

// LsqAddUnitObservationUpper for the fit's gradient (1, g1, g2, g3, g4) held in registers: the
// same products and sums in the same order. (With the gradient in an array, GCC vectorises the
// library's loop into loads of entry pairs right after the entries were stored one by one, loads
// the processor cannot take from those stores, and every pixel waited for them.)
[[gnu::always_inline]] inline void AddFitObservation(LSQ_FIXED_SYSTEM<kPsfFitParameters>* s, double g1, double g2,
                                                     double g3, double g4, double residual) {
  static_assert(kPsfFitParameters == 5);
  constexpr double g0 = 1.0;
  double* n = s->normal;  // row i, column j at 5 i + j
  n[0] += g0 * g0;
  n[1] += g0 * g1;
  n[2] += g0 * g2;
  n[3] += g0 * g3;
  n[4] += g0 * g4;
  s->rhs[0] += g0 * residual;
  n[6] += g1 * g1;
  n[7] += g1 * g2;
  n[8] += g1 * g3;
  n[9] += g1 * g4;
  s->rhs[1] += g1 * residual;
  n[12] += g2 * g2;
  n[13] += g2 * g3;
  n[14] += g2 * g4;
  s->rhs[2] += g2 * residual;
  n[18] += g3 * g3;
  n[19] += g3 * g4;
  s->rhs[3] += g3 * residual;
  n[24] += g4 * g4;
  s->rhs[4] += g4 * residual;
  ++s->observations;
}

bool AddStepPlain(LSQ_FIXED_SYSTEM<kPsfFitParameters>* system, const uint16_t* pixels, int width, int height, int c0,
                  int r0, int boxSize, const PSF_FIT_VALUES& values) {
  const double b = values.background, a = values.amplitude, xc = values.x0, yc = values.y0;
  const double s2 = values.sigma * values.sigma, s3 = s2 * values.sigma;
  // The Gaussian's factors per column and per row of the box, each computed once.
  std::vector<double> columnFactor(static_cast<size_t>(boxSize));
  for (int i = 0; i < boxSize; ++i) {
    const double dx = c0 + i - xc;
    columnFactor[static_cast<size_t>(i)] = std::exp(-dx * dx / s2);
  }
  for (int row = r0; row < r0 + boxSize; ++row) {
    const double dy = row - yc;
    const double rowFactor = std::exp(-dy * dy / s2);
    for (int col = c0; col < c0 + boxSize; ++col) {
      if (col < 0 || row < 0 || col >= width || row >= height) continue;
      const uint16_t v = pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)];
      if (v == kSaturated) continue;
      const double dx = col - xc;
      const double e = columnFactor[static_cast<size_t>(col - c0)] * rowFactor;
      AddFitObservation(system, e, 2 * a * dx * e / s2, 2 * a * dy * e / s2, 2 * a * (dx * dx + dy * dy) * e / s3,
                        v - (b + a * e));
    }
  }
  return system->observations == boxSize * boxSize;
}

#ifdef NORVEX_PIXEL_LANES

// Box columns the AVX2 way keeps in stack tables (a multiple of four); wider boxes take the plain
// loop.
constexpr int kLaneColumns = 32;
static_assert(kLaneColumns % 4 == 0);

// One pixel's products added to the sums, gradient g = (g1, g2, g3, g4) and residual r: sums
// (n1..n4) += g, (n6..n9) += g1 g, (rhs1..rhs4) += g r, (n12, n13, n14, n18) += (g2 g2, g2 g3,
// g2 g4, g3 g3), (n19, n24) += (g3 g4, g4 g4); rhs0 += r. Each lane is one sum of the plain loop.
struct FitLaneSums {
  __m256d gradient, first, residual, second;
  __m128d last;
  double rhs0;
};

[[gnu::target("avx2"), gnu::always_inline]] inline void AddPixelProducts(FitLaneSums* s, __m256d g, double r) {
  s->gradient = _mm256_add_pd(s->gradient, g);
  s->first = _mm256_add_pd(s->first, _mm256_mul_pd(_mm256_broadcastsd_pd(_mm256_castpd256_pd128(g)), g));
  s->residual = _mm256_add_pd(s->residual, _mm256_mul_pd(g, _mm256_set1_pd(r)));
  s->second = _mm256_add_pd(s->second,
                            _mm256_mul_pd(_mm256_permute4x64_pd(g, 0x95), _mm256_permute4x64_pd(g, 0xB9)));
  const __m128d high = _mm256_extractf128_pd(g, 1);
  s->last = _mm_add_pd(s->last, _mm_mul_pd(high, _mm_unpackhi_pd(high, high)));
  s->rhs0 += r;
}

[[gnu::target("avx2")]] bool AddStepAvx2(LSQ_FIXED_SYSTEM<kPsfFitParameters>* system, const uint16_t* pixels,
                                         int width, int height, int c0, int r0, int boxSize,
                                         const PSF_FIT_VALUES& values) {
  if (c0 < 0 || r0 < 0 || c0 > width - boxSize || r0 > height - boxSize) return false;
  const double b = values.background, a = values.amplitude, xc = values.x0, yc = values.y0;
  const double s2 = values.sigma * values.sigma, s3 = s2 * values.sigma;
  // Per column: the Gaussian's factor, 2 a dx and dx², as the plain loop forms them; lanes past
  // the box are zero and never summed.
  // (Only the lanes past the box are cleared: clearing whole tables took a fifth of the step.)
  alignas(32) double columnFactor[kLaneColumns], twoADx[kLaneColumns], dx2[kLaneColumns], value[kLaneColumns];
  alignas(32) double residual[4];
  for (int i = 0; i < boxSize; ++i) {
    const double dx = c0 + i - xc;
    columnFactor[i] = std::exp(-dx * dx / s2);
    twoADx[i] = 2 * a * dx;
    dx2[i] = dx * dx;
  }
  for (int i = boxSize; i % 4 != 0; ++i) columnFactor[i] = twoADx[i] = dx2[i] = value[i] = 0;
  const __m256d vs2 = _mm256_set1_pd(s2), vs3 = _mm256_set1_pd(s3), va = _mm256_set1_pd(a);
  const __m256d vb = _mm256_set1_pd(b), vTwoA = _mm256_set1_pd(2 * a);
  FitLaneSums sums{_mm256_setzero_pd(), _mm256_setzero_pd(), _mm256_setzero_pd(), _mm256_setzero_pd(),
                   _mm_setzero_pd(), 0.0};
  for (int row = r0; row < r0 + boxSize; ++row) {
    const uint16_t* line = pixels + static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(c0);
    for (int i = 0; i < boxSize; ++i) {
      if (line[i] == kSaturated) return false;
      value[i] = line[i];
    }
    const double dy = row - yc;
    const __m256d rowFactor = _mm256_set1_pd(std::exp(-dy * dy / s2));
    const __m256d twoADy = _mm256_set1_pd(2 * a * dy), dy2 = _mm256_set1_pd(dy * dy);
    for (int i = 0; i < boxSize; i += 4) {
      // Four pixels' gradients (e, 2 a dx e / s², 2 a dy e / s², 2 a (dx² + dy²) e / s³) and
      // residuals v - (b + a e), one pixel per lane.
      const __m256d e = _mm256_mul_pd(_mm256_load_pd(columnFactor + i), rowFactor);
      const __m256d gx = _mm256_div_pd(_mm256_mul_pd(_mm256_load_pd(twoADx + i), e), vs2);
      const __m256d gy = _mm256_div_pd(_mm256_mul_pd(twoADy, e), vs2);
      const __m256d gs =
          _mm256_div_pd(_mm256_mul_pd(_mm256_mul_pd(vTwoA, _mm256_add_pd(_mm256_load_pd(dx2 + i), dy2)), e), vs3);
      _mm256_store_pd(residual,
                      _mm256_sub_pd(_mm256_load_pd(value + i), _mm256_add_pd(vb, _mm256_mul_pd(va, e))));
      // Transposed: one pixel's gradient per register.
      const __m256d t0 = _mm256_unpacklo_pd(e, gx), t1 = _mm256_unpackhi_pd(e, gx);
      const __m256d t2 = _mm256_unpacklo_pd(gy, gs), t3 = _mm256_unpackhi_pd(gy, gs);
      const __m256d g[4] = {_mm256_permute2f128_pd(t0, t2, 0x20), _mm256_permute2f128_pd(t1, t3, 0x20),
                            _mm256_permute2f128_pd(t0, t2, 0x31), _mm256_permute2f128_pd(t1, t3, 0x31)};
      const int lanes = boxSize - i < 4 ? boxSize - i : 4;
      for (int k = 0; k < lanes; ++k) AddPixelProducts(&sums, g[k], residual[k]);
    }
  }
  const int count = boxSize * boxSize;
  alignas(32) double lane[4];
  double* n = system->normal;
  n[0] = count;  // a sum of ones
  _mm256_store_pd(lane, sums.gradient);
  for (int k = 0; k < 4; ++k) n[1 + k] = lane[k];
  _mm256_store_pd(lane, sums.first);
  for (int k = 0; k < 4; ++k) n[6 + k] = lane[k];
  _mm256_store_pd(lane, sums.residual);
  for (int k = 0; k < 4; ++k) system->rhs[1 + k] = lane[k];
  _mm256_store_pd(lane, sums.second);
  n[12] = lane[0];
  n[13] = lane[1];
  n[14] = lane[2];
  n[18] = lane[3];
  _mm_store_pd(lane, sums.last);
  n[19] = lane[0];
  n[24] = lane[1];
  system->rhs[0] = sums.rhs0;
  system->observations = count;
  return true;
}

#endif

}  // namespace

bool AddPsfFitStep(LSQ_FIXED_SYSTEM<kPsfFitParameters>* system, const uint16_t* pixels, int width, int height,
                   int c0, int r0, int boxSize, const PSF_FIT_VALUES& values) {
  return AddPsfFitStepOn(PsfFitPath::kAvx2, system, pixels, width, height, c0, r0, boxSize, values);
}

bool AddPsfFitStepOn(PsfFitPath path, LSQ_FIXED_SYSTEM<kPsfFitParameters>* system, const uint16_t* pixels, int width,
                     int height, int c0, int r0, int boxSize, const PSF_FIT_VALUES& values) {
#ifdef NORVEX_PIXEL_LANES
  if (path == PsfFitPath::kAvx2 && boxSize >= 1 && boxSize <= kLaneColumns && MachineHasAvx2()) {
    return AddStepAvx2(system, pixels, width, height, c0, r0, boxSize, values);
  }
#else
  (void)path;
#endif
  return AddStepPlain(system, pixels, width, height, c0, r0, boxSize, values);
}
