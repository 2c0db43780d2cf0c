// Fourier fits of a light curve at the trial periods of a search, from per-trial sums over the points.
#include "lightcurve/phased_fourier_scan.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "lightcurve/phased_fourier_fit.h"
#include "platform/vector_clones.h"

namespace {

// Lanes of the running sums: the loops over them vectorise.
constexpr int kLanes = 8;
// Harmonics between two direct evaluations of cos and sin of k times the phase, which bound the
// rounding that angle addition gathers.
constexpr int kReseedEvery = 32;
constexpr double kTwoPi = 6.283185307179586;
// The least ratio of the smallest to the largest pivot of the normal equations' QR for which the
// sums decide the fit.
constexpr double kLeastConditioning = 1e-6;

// v rounded to the nearest integer (ties to even), for |v| < 2^51.
[[gnu::always_inline]] inline double RoundToInteger(double v) {
  constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
  return (v + kShift) - kShift;
}

// cos and sin of 2 pi t for |t| up to a little over 1/2 (t in turns): the quarter turn nearest to t
// is taken off exactly and the rest, within pi/4, goes through Taylor polynomials whose first
// omitted terms lie below half a rounding unit.
[[gnu::always_inline]] inline void CosSinTurns(double t, double* c, double* s) {
  const double q = RoundToInteger(4.0 * t);  // -2 ... 2
  const double x = kTwoPi * (t - 0.25 * q);
  const double z = x * x;
  const double sp =
      x + x * z *
              (-1.0 / 6 +
               z * (1.0 / 120 +
                    z * (-1.0 / 5040 +
                         z * (1.0 / 362880 +
                              z * (-1.0 / 39916800 + z * (1.0 / 6227020800 + z * (-1.0 / 1307674368000.0)))))));
  const double cp =
      1.0 + z * (-1.0 / 2 +
                 z * (1.0 / 24 +
                      z * (-1.0 / 720 +
                           z * (1.0 / 40320 +
                                z * (-1.0 / 3628800 +
                                     z * (1.0 / 479001600 +
                                          z * (-1.0 / 87178291200.0 + z * (1.0 / 20922789888000.0))))))));
  // Turning by q quarters: e is +-1 for an even q (0 for an odd one), o is q for an odd q.
  const double e = 1.0 - std::fabs(q);
  const double o = q * (1.0 - e * e);
  *c = e * cp - o * sp;
  *s = e * sp + o * cp;
}

// k t less the nearest integer, for |t| <= 1/2 and 0 < k < 256: t is split so that k times its
// upper part is exact, so the result has one rounding.
[[gnu::always_inline]] inline double MultipleTurns(double t, int k) {
  constexpr double kUpper = 192.0;  // t + 192 keeps the bits of t down to 2^-45
  const double hi = (t + kUpper) - kUpper;
  const double lo = t - hi;
  const double khi = k * hi;
  return (khi - RoundToInteger(khi)) + k * lo;
}

// Points per chunk: a chunk's rows of harmonics stay in the first-level cache while the harmonics
// of the next order are made from them.
constexpr int kChunk = 256;

struct TrialSums {
  const double* offset;     // time - epoch, padded points
  const double* magnitude;  // padded points
  int count;   // points
  int padded;  // points rounded up to whole lanes
  int order;
  double period, periodHi, periodLo, inverse, offset3650;  // the trial period, split; 3650 periods
  double* sums;       // 6 order rows of kLanes
  double* harmonics;  // 2 order rows of padded points: cos k p, sin k p for k = 1 ... n
  double* scratch;    // 7 kChunk
};

// Adds the lanes of sum c, sum s (and sum y c, sum y s with y) over len points to the rows.
[[gnu::always_inline]] inline void AddLanes(const double* __restrict c, const double* __restrict s,
                                            const double* __restrict y, int len, double* __restrict rowC,
                                            double* __restrict rowS, double* __restrict rowYC,
                                            double* __restrict rowYS) {
  double ac[kLanes] = {}, as[kLanes] = {}, ayc[kLanes] = {}, ays[kLanes] = {};
  for (int b = 0; b < len; b += kLanes) {
    for (int l = 0; l < kLanes; ++l) {
      ac[l] += c[b + l];
      as[l] += s[b + l];
    }
  }
  for (int l = 0; l < kLanes; ++l) {
    rowC[l] += ac[l];
    rowS[l] += as[l];
  }
  if (y == nullptr) return;
  for (int b = 0; b < len; b += kLanes) {
    for (int l = 0; l < kLanes; ++l) {
      ayc[l] += y[b + l] * c[b + l];
      ays[l] += y[b + l] * s[b + l];
    }
  }
  for (int l = 0; l < kLanes; ++l) {
    rowYC[l] += ayc[l];
    rowYS[l] += ays[l];
  }
}

// cos and sin of (k + 1) p from those of k p and of p (angle addition).
[[gnu::always_inline]] inline void NextHarmonic(const double* __restrict c, const double* __restrict s,
                                                const double* __restrict c1, const double* __restrict s1, int len,
                                                double* __restrict cn, double* __restrict sn) {
  for (int i = 0; i < len; ++i) {
    cn[i] = c[i] * c1[i] - s[i] * s1[i];
    sn[i] = s[i] * c1[i] + c[i] * s1[i];
  }
}

// Per lane: sum cos k p, sum sin k p (k = 1 ... 2n), sum y cos k p, sum y sin k p (k = 1 ... n) of the
// phases p, and the rows of cos k p and sin k p (k = 1 ... n). Padded points get phase 0 (cos 1 and
// sin 0 at every k) and magnitude 0.
NORVEX_VECTOR_CLONES void AccumulateTrialSums(const TrialSums& a) {
  const int n = a.order;
  std::fill(a.sums, a.sums + 6 * n * kLanes, 0.0);
  double* phase = a.scratch;
  double* c1 = a.scratch + kChunk;
  double* s1 = a.scratch + 2 * kChunk;
  // Rows of the harmonics above n, which only the sums need: two pairs used in turn.
  double* spare[2][2] = {{a.scratch + 3 * kChunk, a.scratch + 4 * kChunk},
                         {a.scratch + 5 * kChunk, a.scratch + 6 * kChunk}};
  for (int first = 0; first < a.padded; first += kChunk) {
    const int len = std::min(kChunk, a.padded - first);
    const double* __restrict d = a.offset + first;
    for (int i = 0; i < len; ++i) {
      // The phase of the time as fmod(time - epoch + 3650 P, P) / P, or that less one: t - m P is
      // exact with P split into halves whose products with m are exact.
      const double t = d[i] + a.offset3650;
      const double m = RoundToInteger(t * a.inverse);
      phase[i] = ((t - m * a.periodHi) - m * a.periodLo) / a.period;
      CosSinTurns(phase[i], &c1[i], &s1[i]);
    }
    for (int i = std::max(0, a.count - first); i < len; ++i) {
      c1[i] = 1.0;
      s1[i] = 0.0;
    }
    const double* y = a.magnitude + first;
    const double* c = c1;
    const double* s = s1;
    for (int k = 1; k <= 2 * n; ++k) {
      double* cn = k <= n ? a.harmonics + static_cast<std::ptrdiff_t>(2 * (k - 1)) * a.padded + first : spare[k % 2][0];
      double* sn = k <= n ? cn + a.padded : spare[k % 2][1];
      if (k > 1 && (k - 1) % kReseedEvery == 0) {
        for (int i = 0; i < len; ++i) CosSinTurns(MultipleTurns(phase[i], k), &cn[i], &sn[i]);
        for (int i = std::max(0, a.count - first); i < len; ++i) {
          cn[i] = 1.0;
          sn[i] = 0.0;
        }
      } else if (k > 1) {
        NextHarmonic(c, s, c1, s1, len, cn, sn);
      } else {
        std::copy(c1, c1 + len, cn);
        std::copy(s1, s1 + len, sn);
      }
      double* rows = a.sums;
      AddLanes(cn, sn, k <= n ? y : nullptr, len, rows + (k - 1) * kLanes, rows + (2 * n + k - 1) * kLanes,
               rows + (4 * n + k - 1) * kLanes, rows + (5 * n + k - 1) * kLanes);
      c = cn;
      s = sn;
    }
  }
}

// Sum of the squared residuals of the model beta (a0, c1, s1, c2, ...) over the points.
NORVEX_VECTOR_CLONES double ResidualSquares(const double* harmonics, const double* magnitude, int count, int padded,
                                            int order, const double* beta, double* scratch) {
  double total[kLanes] = {};
  double* __restrict v = scratch;
  for (int first = 0; first < padded; first += kChunk) {
    const int len = std::min(kChunk, padded - first);
    const double* __restrict y = magnitude + first;
    for (int i = 0; i < len; ++i) v[i] = beta[0];
    for (int k = 1; k <= order; ++k) {
      const double bc = beta[2 * k - 1], bs = beta[2 * k];
      const double* __restrict hc = harmonics + static_cast<std::ptrdiff_t>(2 * (k - 1)) * padded + first;
      const double* __restrict hs = hc + padded;
      for (int i = 0; i < len; ++i) v[i] += bc * hc[i] + bs * hs[i];
    }
    for (int i = 0; i < len; ++i) v[i] -= y[i];
    for (int i = std::max(0, count - first); i < len; ++i) v[i] = 0.0;
    for (int b = 0; b < len; b += kLanes) {
      for (int l = 0; l < kLanes; ++l) total[l] += v[b + l] * v[b + l];
    }
  }
  double sum = 0.0;
  for (double t : total) sum += t;
  return sum;
}

// Greatest minus least model value over the samples, summed in the order of CFourierSeries::Evaluate.
NORVEX_VECTOR_CLONES double ModelSpread(const double* basis, int samples, int order, const double* beta,
                                        double* values) {
  double* __restrict v = values;
  for (int j = 0; j < samples; ++j) v[j] = beta[0];
  for (int k = 1; k <= order; ++k) {
    const double bc = beta[2 * k - 1], bs = beta[2 * k];
    const double* __restrict cb = basis + static_cast<std::ptrdiff_t>(2 * (k - 1)) * samples;
    const double* __restrict sb = cb + samples;
    for (int j = 0; j < samples; ++j) v[j] = v[j] + (bc * cb[j] + bs * sb[j]);
  }
  double lo[kLanes], hi[kLanes];
  for (int l = 0; l < kLanes; ++l) lo[l] = hi[l] = v[0];
  int j = 0;
  for (; j + kLanes <= samples; j += kLanes) {
    for (int l = 0; l < kLanes; ++l) {
      lo[l] = v[j + l] < lo[l] ? v[j + l] : lo[l];
      hi[l] = v[j + l] > hi[l] ? v[j + l] : hi[l];
    }
  }
  double least = v[0], greatest = v[0];
  for (; j < samples; ++j) {
    least = std::min(least, v[j]);
    greatest = std::max(greatest, v[j]);
  }
  for (int l = 0; l < kLanes; ++l) {
    least = std::min(least, lo[l]);
    greatest = std::max(greatest, hi[l]);
  }
  return greatest - least;
}

}  // namespace

PhasedFourierScan::PhasedFourierScan(const LcPointList& points, int order, int samples, double epoch)
    : points_(points),
      order_(std::max(0, order)),
      samples_(std::max(0, samples)),
      epoch_(epoch),
      count_(static_cast<int>(points.size())),
      padded_((count_ + kLanes - 1) / kLanes * kLanes) {
  const size_t padded = static_cast<size_t>(padded_);
  offset_.assign(padded, 0.0);
  magnitude_.assign(padded, 0.0);
  for (int i = 0; i < count_; ++i) {
    const LC_POINT& p = points[static_cast<size_t>(i)];
    offset_[static_cast<size_t>(i)] = p.time - epoch;
    magnitude_[static_cast<size_t>(i)] = p.magnitude;
    magnitudeSum_ += p.magnitude;
  }
  const size_t n = static_cast<size_t>(order_);
  sums_.resize(6 * n * kLanes);
  scratch_.resize(7 * kChunk);
  cosines_.resize(2 * n + 1);
  sines_.resize(2 * n + 1);
  harmonics_.resize(padded * 2 * n);
  // The harmonics at the sample phases, computed as CFourierSeries::Evaluate computes them.
  sampleBasis_.resize(2 * n * static_cast<size_t>(samples_));
  sampleValues_.resize(static_cast<size_t>(samples_));
  const double omega = 2.0 * M_PI / (1.0 - 0.0);
  for (int j = 0; j < samples_; ++j) {
    const double angle = omega * (static_cast<double>(j) / samples_);
    const double c1 = std::cos(angle), s1 = std::sin(angle);
    double c = c1, s = s1;
    for (size_t k = 0; k < n; ++k) {
      sampleBasis_[2 * k * static_cast<size_t>(samples_) + static_cast<size_t>(j)] = c;
      sampleBasis_[(2 * k + 1) * static_cast<size_t>(samples_) + static_cast<size_t>(j)] = s;
      const double cn = c * c1 - s * s1;
      s = s * c1 + c * s1;
      c = cn;
    }
  }
  const Eigen::Index cols = 2 * order_ + 1;
  gram_.resize(cols, cols);
  rhs_.resize(cols);
  beta_.resize(cols);
  qr_ = Eigen::ColPivHouseholderQR<Eigen::MatrixXd>(cols, cols);
}

void PhasedFourierScan::Fit(double period, double* rmse, double* amplitude) {
  *rmse = 0.0;
  *amplitude = 0.0;
  if (!(period > 0.0)) return;
  const int n = order_;
  const int cols = 2 * n + 1;
  if (count_ < cols) {
    // Fewer points than coefficients: the dependent columns are the design matrix's to find.
    FitPhasedFourier(points_, samples_, order_, period, 0.0, epoch_, rmse, amplitude);
    return;
  }
  if (n > 0) {
    constexpr double kSplit = 134217729.0;  // 2^27 + 1
    const double big = kSplit * period;
    TrialSums sums;
    sums.offset = offset_.data();
    sums.magnitude = magnitude_.data();
    sums.count = count_;
    sums.padded = padded_;
    sums.order = n;
    sums.period = period;
    sums.periodHi = big - (big - period);
    sums.periodLo = period - sums.periodHi;
    sums.inverse = 1.0 / period;
    sums.offset3650 = 3650.0 * period;
    sums.sums = sums_.data();
    sums.harmonics = harmonics_.data();
    sums.scratch = scratch_.data();
    AccumulateTrialSums(sums);
  }
  // cosines[m], sines[m]: sums of cos and sin of m times the phase, m = 0 ... 2n.
  const double padding = static_cast<double>(padded_ - count_);
  double* cosines = cosines_.data();
  double* sines = sines_.data();
  const auto laneSum = [this](int row) {
    double sum = 0.0;
    for (int l = 0; l < kLanes; ++l) sum += sums_[static_cast<size_t>(row * kLanes + l)];
    return sum;
  };
  cosines[0] = count_;
  sines[0] = 0.0;
  for (int m = 1; m <= 2 * n; ++m) {
    cosines[m] = laneSum(m - 1) - padding;
    sines[m] = laneSum(2 * n + m - 1);
  }
  // cos j cos k = (cos (j-k) + cos (j+k)) / 2, sin j sin k = (cos (j-k) - cos (j+k)) / 2,
  // cos j sin k = (sin (k+j) + sin (k-j)) / 2.
  gram_(0, 0) = count_;
  rhs_(0) = magnitudeSum_;
  for (int k = 1; k <= n; ++k) {
    gram_(0, 2 * k - 1) = gram_(2 * k - 1, 0) = cosines[k];
    gram_(0, 2 * k) = gram_(2 * k, 0) = sines[k];
    rhs_(2 * k - 1) = laneSum(4 * n + k - 1);
    rhs_(2 * k) = laneSum(5 * n + k - 1);
    for (int j = 1; j <= n; ++j) {
      const double difference = cosines[std::abs(j - k)];
      gram_(2 * j - 1, 2 * k - 1) = 0.5 * (difference + cosines[j + k]);
      gram_(2 * j, 2 * k) = 0.5 * (difference - cosines[j + k]);
      const double sinDifference = k >= j ? sines[k - j] : -sines[j - k];
      gram_(2 * j - 1, 2 * k) = gram_(2 * k, 2 * j - 1) = 0.5 * (sines[k + j] + sinDifference);
    }
  }
  qr_.compute(gram_);
  // A badly conditioned system amplifies rounding: the normal equations of the design matrix then
  // decide, so that such trials keep the rebuilt fit's values.
  const double r00 = std::fabs(qr_.matrixQR()(0, 0));
  if (qr_.rank() != cols || std::fabs(qr_.matrixQR()(cols - 1, cols - 1)) < kLeastConditioning * r00) {
    FitPhasedFourier(points_, samples_, order_, period, 0.0, epoch_, rmse, amplitude);
    return;
  }
  beta_ = qr_.solve(rhs_);
  const double squares = ResidualSquares(harmonics_.data(), magnitude_.data(), count_, padded_, n, beta_.data(),
                                         scratch_.data());
  *rmse = std::sqrt(squares / count_);
  *amplitude = samples_ > 0 ? ModelSpread(sampleBasis_.data(), samples_, n, beta_.data(), sampleValues_.data()) : 0.0;
}
