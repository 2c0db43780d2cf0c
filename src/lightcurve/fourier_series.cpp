// Fourier-series fit: the normal equations of the design matrix, solved by a column-pivoting
// Householder QR; a rank-deficient system is solved by the same QR on the design matrix itself.
#include "lightcurve/fourier_series.h"

#include <Eigen/Dense>
#include <cmath>

namespace {

// Fills row[0 .. 2n] with 1, cos(k a), sin(k a) for k = 1 ... n from one sine and cosine (the
// angle-addition recurrence; its error grows by about one rounding per harmonic).
template <class Row>
void HarmonicRow(double angle, int order, Row&& row) {
  row(0) = 1.0;
  if (order < 1) return;
  const double c1 = std::cos(angle), s1 = std::sin(angle);
  double c = c1, s = s1;
  for (int k = 1; k <= order; ++k) {
    row(2 * k - 1) = c;
    row(2 * k) = s;
    const double cn = c * c1 - s * s1;
    s = s * c1 + c * s1;
    c = cn;
  }
}

}  // namespace

void CFourierSeries::Reset(double tmin, double tmax) {
  points_.clear();
  tmin_ = tmin;
  tmax_ = tmax;
}

void CFourierSeries::Fit(int order) {
  span_ = tmax_ - tmin_;
  omega_ = 2.0 * M_PI / span_;
  order_ = order;
  const Eigen::Index n = static_cast<Eigen::Index>(points_.size());
  const Eigen::Index cols = 2 * order + 1;
  // Per-thread scratch: a search fits thousands of trials of the same size on each thread.
  thread_local Eigen::MatrixXd a;
  thread_local Eigen::VectorXd y;
  a.resize(n, cols);
  y.resize(n);
  for (Eigen::Index i = 0; i < n; ++i) {
    const auto& [x, v] = points_[static_cast<size_t>(i)];
    y(i) = v;
    HarmonicRow(omega_ * x, order, a.row(i));
  }
  Eigen::VectorXd beta = Eigen::VectorXd::Zero(cols);
  if (n > 0) {
    const Eigen::MatrixXd gram = a.transpose() * a;
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> normal(gram);
    if (normal.rank() == cols) {
      beta = normal.solve(a.transpose() * y);
    } else {
      beta = a.colPivHouseholderQr().solve(y);  // dependent columns get 0
    }
  }
  residualSquares_ = n > 0 ? (a * beta - y).squaredNorm() : 0.0;
  constant_ = beta(0);
  cos_.assign(static_cast<size_t>(order), 0.0);
  sin_.assign(static_cast<size_t>(order), 0.0);
  for (int k = 1; k <= order; ++k) {
    cos_[static_cast<size_t>(k - 1)] = beta(2 * k - 1);
    sin_[static_cast<size_t>(k - 1)] = beta(2 * k);
  }
}

double CFourierSeries::Evaluate(double x) const {
  if (cos_.empty()) return constant_;
  const double angle = omega_ * x;
  const double c1 = std::cos(angle), s1 = std::sin(angle);
  double c = c1, s = s1, y = constant_;
  for (size_t k = 0; k < cos_.size(); ++k) {
    y += cos_[k] * c + sin_[k] * s;
    const double cn = c * c1 - s * s1;
    s = s * c1 + c * s1;
    c = cn;
  }
  return y;
}
