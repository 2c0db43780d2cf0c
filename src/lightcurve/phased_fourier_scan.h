// The Fourier-series fit of one light curve at many trial periods, as the period search makes them:
// the same RMSE and amplitude as FitPhasedFourier with shift 0, from sums instead of a design matrix.
#pragma once

#include <Eigen/Dense>
#include <vector>

#include "lightcurve/lc_point.h"

class PhasedFourierScan {
 public:
  // points must outlive the scan; order >= 0, samples phases for the amplitude.
  PhasedFourierScan(const LcPointList& points, int order, int samples, double epoch);

  // FitPhasedFourier(points, samples, order, period, 0, epoch, rmse, amplitude) up to rounding.
  // Each trial takes one sine and cosine per point; cos and sin of k times the phase follow by
  // angle addition, and the normal equations come from the sums of cos and sin of k times the
  // phase for k up to twice the order (products of two harmonics are sums of two harmonics).
  // A rank-deficient or badly conditioned system, or fewer points than coefficients, is fitted by
  // FitPhasedFourier itself.
  void Fit(double period, double* rmse, double* amplitude);

 private:
  const LcPointList& points_;
  int order_;
  int samples_;
  double epoch_;
  int count_;   // points
  int padded_;  // points rounded up to whole lanes
  std::vector<double> offset_;     // time - epoch per point, padded with 0
  std::vector<double> magnitude_;  // per point, padded with 0
  std::vector<double> sums_;       // the lanes of sum cos, sum sin (k = 1 ... 2n), sum y cos, sum y sin (k = 1 ... n)
  std::vector<double> cosines_, sines_;  // sums of cos and sin of m times the phase, m = 0 ... 2n
  std::vector<double> harmonics_;  // rows of cos and sin of k times the phase (k = 1 ... n) per point
  std::vector<double> scratch_;
  std::vector<double> sampleBasis_;  // cos and sin of k times the sample phases (k = 1 ... n)
  std::vector<double> sampleValues_;
  double magnitudeSum_ = 0;
  Eigen::MatrixXd gram_;
  Eigen::VectorXd rhs_;
  Eigen::VectorXd beta_;
  Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr_;
};
