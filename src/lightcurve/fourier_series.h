// A truncated Fourier series fitted to (x, y) points by least squares.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class CFourierSeries {
 public:
  // Empties the point list and sets the range that makes one fundamental cycle; keeps the
  // coefficients.
  void Reset(double tmin, double tmax);
  void AddPoint(double x, double y) { points_.emplace_back(x, y); }
  // Fits a0 and n cosine and sine coefficients to the points; rank-deficient systems (fewer points
  // than 2n + 1, repeated x, no points) give 0 for the coefficients the solve finds dependent.
  void Fit(int order);
  double Evaluate(double x) const;

  double Constant() const { return constant_; }
  const std::vector<double>& Cosines() const { return cos_; }
  const std::vector<double>& Sines() const { return sin_; }
  int32_t Order() const { return order_; }
  // Sum of the squared residuals of the points at the last Fit.
  double ResidualSquares() const { return residualSquares_; }

 private:
  double omega_ = 0;
  std::vector<double> cos_;
  std::vector<double> sin_;
  double constant_ = 0;
  double span_ = 0;
  int32_t order_ = 0;
  double tmin_ = 0, tmax_ = 0;
  double residualSquares_ = 0;
  std::vector<std::pair<double, double>> points_;
};
