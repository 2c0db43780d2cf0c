// Fourier-series fit through a column-pivoting Householder QR solve.
#include "lightcurve/fourier_series.h"

#include <Eigen/Dense>
#include <cmath>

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
  Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, cols);
  Eigen::VectorXd y(n);
  for (Eigen::Index i = 0; i < n; ++i) {
    const double x = points_[static_cast<size_t>(i)].first;
    y(i) = points_[static_cast<size_t>(i)].second;
    a(i, 0) = 1.0;
    for (int k = 1; k <= order; ++k) {
      a(i, 2 * k - 1) = std::cos(k * omega_ * x);
      a(i, 2 * k) = std::sin(k * omega_ * x);
    }
  }
  Eigen::VectorXd beta = Eigen::VectorXd::Zero(cols);
  if (n > 0) beta = a.colPivHouseholderQr().solve(y);
  constant_ = beta(0);
  cos_.assign(static_cast<size_t>(order), 0.0);
  sin_.assign(static_cast<size_t>(order), 0.0);
  for (int k = 1; k <= order; ++k) {
    cos_[static_cast<size_t>(k - 1)] = beta(2 * k - 1);
    sin_[static_cast<size_t>(k - 1)] = beta(2 * k);
  }
}

double CFourierSeries::Evaluate(double x) const {
  double y = constant_;
  for (size_t k = 0; k < cos_.size(); ++k) {
    const double arg = static_cast<double>(k + 1) * omega_ * x;
    y += cos_[k] * std::cos(arg) + sin_[k] * std::sin(arg);
  }
  return y;
}
