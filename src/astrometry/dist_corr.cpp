// Thin-plate-spline quadtree and its correction grid.
#include "astrometry/dist_corr.h"

#include <algorithm>
#include <cmath>

#include "image/value_list_stats.h"

namespace {

// Models distortion from matched star pairs with one thin-plate spline per quadtree leaf and
// samples it into a grid of corrections. The calls go SetImageSize, AddPair for the matches,
// Split, Fit, then BuildGrid; Lookup and CorrectionMagnitude90 read only the grid. Where a leaf
// has no usable fit, Evaluate returns the point unchanged, which makes the correction there zero.
constexpr int kSplitDepth = 4;
constexpr int kMinSplitSide = 256;
constexpr size_t kMinSplitPairs = 160;
constexpr size_t kMinFitPairs = 5;

// r * r * log(r) tends to 0 with r, but computing it at r = 0 would give NaN, hence the separate
// case.
double U(double r) { return r > 0 ? r * r * std::log(r) : 0.0; }

// Numbers the quadrants 0 right and 1 left for low y, then 2 left and 3 right for high y; a point
// on the midline goes to the higher side. The bounds table in SplitCell must keep this order and
// the same integer midpoint, or pairs would land in a child that does not cover them.
int Quadrant(const TPS_CELL& cell, double x, double y) {
  const int cx = (cell.x0 + cell.x1) / 2, cy = (cell.y0 + cell.y1) / 2;
  if (y < cy) return x >= cx ? 0 : 1;
  return x < cx ? 2 : 3;
}

void SplitCell(TPS_CELL& cell, int depth) {
  // A 1000 x 600 root with enough pairs splits into 500 x 300 cells; these may split once more
  // into 250 x 150 cells, which stay leaves because their shorter side is below 256.
  if (depth <= 0 || std::min(cell.x1 - cell.x0, cell.y1 - cell.y0) < kMinSplitSide ||
      cell.sources.size() < kMinSplitPairs || cell.sources.size() != cell.targets.size()) {
    return;
  }
  cell.children = std::make_unique<TPS_CELL[]>(4);
  const int cx = (cell.x0 + cell.x1) / 2, cy = (cell.y0 + cell.y1) / 2;
  const int bounds[4][4] = {{cx, cell.x1, cell.y0, cy}, {cell.x0, cx, cell.y0, cy}, {cell.x0, cx, cy, cell.y1},
                            {cx, cell.x1, cy, cell.y1}};
  for (int k = 0; k < 4; ++k) {
    TPS_CELL& child = cell.children[k];
    child.x0 = bounds[k][0];
    child.x1 = bounds[k][1];
    child.y0 = bounds[k][2];
    child.y1 = bounds[k][3];
  }
  for (size_t p = 0; p < cell.sources.size(); ++p) {
    // Pairs are distributed by target position, although the spline is centred on the sources.
    TPS_CELL& child = cell.children[Quadrant(cell, cell.targets[p].x(), cell.targets[p].y())];
    child.sources.push_back(cell.sources[p]);
    child.targets.push_back(cell.targets[p]);
  }
  for (int k = 0; k < 4; ++k) SplitCell(cell.children[k], depth - 1);
}

void FitCell(TPS_CELL& cell) {
  if (cell.children) {
    for (int k = 0; k < 4; ++k) FitCell(cell.children[k]);
    return;
  }
  // Cleared first, so a cell with too few pairs counts as unfitted even after an earlier fit.
  cell.coefficients.resize(0, 0);
  const size_t n = cell.sources.size();
  if (n < kMinFitPairs || n != cell.targets.size()) return;
  // n spline weights plus four terms for the constant, x, y and z: 20 pairs give a 24 x 24 system.
  const Eigen::Index m = static_cast<Eigen::Index>(n) + 4;
  Eigen::MatrixXd l = Eigen::MatrixXd::Zero(m, m);
  Eigen::MatrixXd rhs = Eigen::MatrixXd::Zero(m, 3);
  const Eigen::Index ni = static_cast<Eigen::Index>(n);
  for (Eigen::Index i = 0; i < ni; ++i) {
    for (Eigen::Index j = 0; j < ni; ++j) {
      if (i != j) l(i, j) = U((cell.sources[static_cast<size_t>(i)] - cell.sources[static_cast<size_t>(j)]).norm());
    }
    l(i, ni) = l(ni, i) = 1.0;
    for (int k = 0; k < 3; ++k) l(i, ni + 1 + k) = l(ni + 1 + k, i) = cell.sources[static_cast<size_t>(i)][k];
    rhs.row(i) = cell.targets[static_cast<size_t>(i)].transpose();
  }
  // If all sources have z = 0, the z row and column are zero and the matrix has no inverse; the
  // column-pivoting QR can still solve such a system.
  cell.coefficients = l.colPivHouseholderQr().solve(rhs);
}

const TPS_CELL& LeafOf(const TPS_CELL& root, double x, double y) {
  const TPS_CELL* cell = &root;
  while (cell->children) cell = &cell->children[Quadrant(*cell, x, y)];
  return *cell;
}

}  // namespace

void DistCorr::Init() {
  Release();
}

// This also zeroes the root's bounds, so SetImageSize has to be called again before Split can
// divide anything.
void DistCorr::Release() {
  rows_ = cols_ = step_ = 0;
  dx_.clear();
  dy_.clear();
  root_ = TPS_CELL{};
}

void DistCorr::SetImageSize(int width, int height) {
  width_ = width;
  height_ = height;
  root_.x0 = 0;
  root_.x1 = width;
  root_.y0 = 0;
  root_.y1 = height;
}

// Only the root receives the pair; one added after Split reaches no leaf until Split and Fit run
// again.
void DistCorr::AddPair(const Eigen::Vector3d& target, const Eigen::Vector3d& source) {
  root_.targets.push_back(target);
  root_.sources.push_back(source);
}

void DistCorr::Split() {
  // The root keeps its own copy of the pairs, so the tree can be dropped and rebuilt from it.
  root_.children.reset();
  SplitCell(root_, kSplitDepth);
}

void DistCorr::Fit() { FitCell(root_); }

Eigen::Vector3d DistCorr::Evaluate(const Eigen::Vector3d& q) const {
  const TPS_CELL& leaf = LeafOf(root_, q.x(), q.y());
  const size_t n = leaf.sources.size();
  const Eigen::Index ni = static_cast<Eigen::Index>(n);
  // The row count must match the current pairs, which catches leaves that are unfitted or have
  // changed size since the fit.
  if (n <= 4 || leaf.coefficients.rows() != ni + 4) return q;
  Eigen::Vector3d result = leaf.coefficients.row(ni).transpose();
  for (Eigen::Index k = 0; k < ni; ++k) {
    result += U((q - leaf.sources[static_cast<size_t>(k)]).norm()) * leaf.coefficients.row(k).transpose();
  }
  for (int d = 0; d < 3; ++d) result += q[d] * leaf.coefficients.row(ni + 1 + d).transpose();
  return result;
}

void DistCorr::BuildGrid(bool negate, int step) {
  step_ = step;
  if (step <= 0) {
    cols_ = rows_ = 0;
    return;
  }
  // Width 1000 with step 64 gives 15 columns covering 960 pixels; Lookup clamps positions in the
  // remaining strip to the last column.
  cols_ = std::max(width_ / step, 0);
  rows_ = std::max(height_ / step, 0);
  dx_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), 0.0f);
  dy_.assign(dx_.size(), 0.0f);
  for (int i = 0; i < rows_; ++i) {
    for (int j = 0; j < cols_; ++j) {
      const Eigen::Vector3d p((j + 0.5) * step, (i + 0.5) * step, 0.0);
      const Eigen::Vector3d v = Evaluate(p);
      const size_t index = static_cast<size_t>(i) * static_cast<size_t>(cols_) + static_cast<size_t>(j);
      const float sign = negate ? -1.0f : 1.0f;
      dx_[index] = sign * static_cast<float>(v.x() - p.x());
      dy_[index] = sign * static_cast<float>(v.y() - p.y());
    }
  }
}

void DistCorr::Lookup(double x, double y, float* dx, float* dy) const {
  *dx = *dy = 0.0f;
  if (cols_ <= 0 || rows_ <= 0 || step_ <= 0 || !std::isfinite(x) || !std::isfinite(y)) return;
  // Clamping happens while the value is still a double, so a far-off coordinate picks an edge cell
  // instead of overflowing the cast to int.
  const int col = static_cast<int>(std::clamp(std::floor(x / step_ + 0.5), 0.0, double(cols_ - 1)));
  const int row = static_cast<int>(std::clamp(std::floor(y / step_ + 0.5), 0.0, double(rows_ - 1)));
  const size_t index = static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
  *dx = dx_[index];
  *dy = dy_[index];
}

void DistCorr::GetGridSize(int* cols, int* rows, int* step) const {
  *cols = cols_;
  *rows = rows_;
  *step = step_;
}

double DistCorr::CorrectionMagnitude90() const {
  if (dx_.empty()) return 0.0;
  std::vector<double> ax(dx_.size()), ay(dy_.size());
  for (size_t k = 0; k < dx_.size(); ++k) {
    ax[k] = std::abs(dx_[k]);
    ay[k] = std::abs(dy_[k]);
  }
  const int count = static_cast<int>(ax.size());
  // With 200 cells the rank is 180. The axes are ranked separately on absolute values, so a
  // negated grid gives the same result.
  const int rank = static_cast<int>(0.9 * count);
  return std::max(QuickSelectDouble(ax.data(), count, rank), QuickSelectDouble(ay.data(), count, rank));
}
