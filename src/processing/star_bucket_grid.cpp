// Star bucket grid: filing, signatures and matching.
#include "processing/star_bucket_grid.h"

#include <algorithm>
#include <cmath>

#include "processing/align_star_fields.h"

namespace {

constexpr double kSignatureScale = 30.0;
// Nearer neighbours are left out of a signature, which also drops the star itself at distance 0.
constexpr double kMinNeighbourDistance = 5.0;
constexpr double kMaxSignatureDistance = 30.0;
constexpr double kMaxPredictedDistance = 2.0;
constexpr int kMinAgreeingPairs = 3;

// Stores 30 steps per grid unit: 2.51 becomes 75.3, then 75. Offsets beyond about 1092 units are
// clamped so that the cast stays in range.
int16_t ScaledOffset(double d) {
  const double v = std::round(d * kSignatureScale);  // half away from zero
  return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}

int ClampedCell(double v, int cellSize, int count) {
  if (!(v >= 0)) return 0;  // negative or not a number
  const double c = std::trunc(v / cellSize);
  // Compared as a double before the cast, so a huge or infinite coordinate cannot overflow int.
  // With cells of 100 and a count of 11, 250 gives cell 2 and 5000 gives cell 10.
  return c >= count ? count - 1 : static_cast<int>(c);
}

int AgreeingPairs(const align_star::Signature& a, const align_star::Signature& b) {
  int count = 0;
  for (int i = 0; i < align_star::kSignatureSlots; ++i) {
    // A zero pair marks an empty slot. A real neighbour is at least 5 units away, so one of its
    // offsets is at least 106 steps and cannot look empty.
    if (a.dx[i] == 0 && a.dy[i] == 0) continue;
    for (int j = 0; j < align_star::kSignatureSlots; ++j) {
      if (b.dx[j] == 0 && b.dy[j] == 0) continue;
      // Half a unit is 15 steps: 75 and 90 agree, 75 and 91 do not. Every agreeing combination
      // counts, so one slot may count more than once.
      if (std::abs(a.dx[i] - b.dx[j]) / kSignatureScale <= 0.5 && std::abs(a.dy[i] - b.dy[j]) / kSignatureScale <= 0.5) {
        ++count;
      }
    }
  }
  return count;
}

}  // namespace

int StarBucketGrid::CellOf(double x, double y) const {
  if (cells_.empty()) return -1;
  // Cells are numbered row by row. Positions outside the image fall into edge cells, so the index
  // is always valid once the grid is built.
  return ClampedCell(x, cellSize_, columns_) + ClampedCell(y, cellSize_, rows_) * columns_;
}

// Visits the cell and its neighbours, up to nine cells, until visit returns true. Stars within one
// cell size on both axes are always reached; farther ones may be missed.
template <typename Visit>
void StarBucketGrid::VisitBlock(int cell, Visit&& visit) const {
  const int cx = cell % columns_, cy = cell / columns_;
  for (int i = cx - 1; i <= cx + 1; ++i) {
    // Without this test column -1 would run into the last column of the row above.
    if (i < 0 || i >= columns_) continue;
    for (int j = cy - 1; j <= cy + 1; ++j) {
      if (j < 0 || j >= rows_) continue;
      for (EXTRACTED_STAR* star : cells_[static_cast<size_t>(i + j * columns_)]) {
        if (visit(*star)) return;
      }
    }
  }
}

void StarBucketGrid::Build(ExtractedStarList& stars, int width, int height, int cellSize) {
  // Comes before the argument check, so bad sizes leave an empty grid rather than the previous
  // one.
  Release();
  if (cellSize <= 0 || width < 0 || height < 0) return;
  cellSize_ = cellSize;
  // The extra cell takes the remainder and the far edge: width 1000 with cells of 300 gives 4
  // columns.
  columns_ = width / cellSize + 1;
  rows_ = height / cellSize + 1;
  cells_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), {});
  for (EXTRACTED_STAR& star : stars) {
    // Only pointers are filed, so the stars must stay in place in memory until Release or the next
    // Build.
    cells_[static_cast<size_t>(CellOf(align_star::GridX(star), align_star::GridY(star)))].push_back(&star);
  }
  // A separate pass, because a signature needs all the neighbours filed first.
  for (EXTRACTED_STAR& star : stars) ComputeSignature(star);
}

void StarBucketGrid::ComputeSignature(EXTRACTED_STAR& star) {
  align_star::Signature sig{};
  // Clears any earlier signature, so a star without a grid ends up with an empty one.
  align_star::SetSignature(star, sig);
  if (cells_.empty()) return;
  const double sx = align_star::GridX(star), sy = align_star::GridY(star);
  std::vector<EXTRACTED_STAR*> near;
  VisitBlock(CellOf(sx, sy), [&](EXTRACTED_STAR& other) {
    const double dx = align_star::GridX(other) - sx, dy = align_star::GridY(other) - sy;
    // The key is scratch space inside the neighbour and is overwritten for the next star, so it
    // means something only during this call. Squared distance sorts the same as distance.
    align_star::SortKey(other) = static_cast<float>(dx * dx + dy * dy);
    near.push_back(&other);
    return false;
  });
  // Stable, so equally distant neighbours keep their visiting order and the signature is
  // repeatable.
  std::stable_sort(near.begin(), near.end(), [](EXTRACTED_STAR* a, EXTRACTED_STAR* b) {
    return align_star::SortKey(*a) < align_star::SortKey(*b);
  });
  int slot = 0;
  for (EXTRACTED_STAR* other : near) {
    if (slot == align_star::kSignatureSlots) break;
    const double dx = align_star::GridX(*other) - sx, dy = align_star::GridY(*other) - sy;
    if (std::hypot(dx, dy) < kMinNeighbourDistance) continue;
    sig.dx[slot] = ScaledOffset(dx);
    sig.dy[slot] = ScaledOffset(dy);
    ++slot;
  }
  align_star::SetSignature(star, sig);
}

// Takes the first star that passes in visiting order, not the nearest. Without usePredicted the
// query must already carry its signature, as Build leaves it; x and y are untouched when nothing
// matches.
bool StarBucketGrid::FindMatch(bool usePredicted, const EXTRACTED_STAR& query, double* x, double* y) const {
  if (cells_.empty()) return false;
  const double qx = align_star::GridX(query), qy = align_star::GridY(query);
  const align_star::Signature qsig = align_star::GetSignature(query);
  const EXTRACTED_STAR* found = nullptr;
  // The block is centred on the query's uncorrected position in both modes, even though the
  // predicted test measures from the corrected one.
  VisitBlock(CellOf(qx, qy), [&](EXTRACTED_STAR& c) {
    bool passes = false;
    if (usePredicted) {
      passes = std::hypot(align_star::CorrectedX(query) - align_star::GridX(c),
                          align_star::CorrectedY(query) - align_star::GridY(c)) <= kMaxPredictedDistance;
    } else {
      passes = std::hypot(qx - align_star::GridX(c), qy - align_star::GridY(c)) <= kMaxSignatureDistance &&
               AgreeingPairs(qsig, align_star::GetSignature(c)) >= kMinAgreeingPairs;
    }
    if (passes) found = &c;
    return passes;
  });
  if (found == nullptr) return false;
  if (x != nullptr) *x = found->x;
  if (y != nullptr) *y = found->y;
  return true;
}

// The stars are not owned and stay untouched. With no cells, CellOf gives -1 and FindMatch returns
// false.
void StarBucketGrid::Release() {
  cells_.clear();
  cells_.shrink_to_fit();
  rows_ = columns_ = cellSize_ = 0;
}
