// Residual distortion between an image and its reference, modelled from matched star positions
// by a quadtree of thin-plate splines and sampled into a grid of per-cell pixel corrections.
#pragma once

#include <Eigen/Dense>
#include <memory>
#include <vector>

struct TPS_CELL {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  std::unique_ptr<TPS_CELL[]> children;  // null or exactly 4
  std::vector<Eigen::Vector3d> sources;
  std::vector<Eigen::Vector3d> targets;
  Eigen::MatrixXd coefficients;  // (n + 4) x 3 once fitted
};

class DistCorr {
 public:
  void Init();
  void Release();
  void SetImageSize(int width, int height);
  // Appends a pair to the root; the model maps `source` onto `target`.
  void AddPair(const Eigen::Vector3d& target, const Eigen::Vector3d& source);
  void Split();  // depth 4
  void Fit();
  Eigen::Vector3d Evaluate(const Eigen::Vector3d& point) const;
  // Corrections at the centres of step x step cells (only whole cells); negated with `negate`.
  void BuildGrid(bool negate, int step);
  void Lookup(double x, double y, float* dx, float* dy) const;
  void GetGridSize(int* cols, int* rows, int* step) const;
  double CorrectionMagnitude90() const;

  const float* Dx() const { return dx_.empty() ? nullptr : dx_.data(); }
  const float* Dy() const { return dy_.empty() ? nullptr : dy_.data(); }
  const TPS_CELL& Root() const { return root_; }

 private:
  int rows_ = 0, cols_ = 0, step_ = 0;
  std::vector<float> dx_, dy_;
  int width_ = 0, height_ = 0;
  TPS_CELL root_;
};
